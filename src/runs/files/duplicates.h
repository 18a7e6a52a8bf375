#pragma once

#include <functional>
#include <string>
#include <vector>

#include "format/string_grid.h"
#include "platform/file_identity.h"

namespace pondmark {

// A file to delete as a duplicate, and the copy of it that is kept.
struct TDuplicate {
    std::string Name; // Path and File Name, as the grid shows them
    std::string Kept;
};

// What marking duplicates needs of a FileS run's rows, however they are kept: in a grid, or in
// the compact rows of a run too large for one.
class TRowsToMark {
public:
    virtual ~TRowsToMark() = default;
    // The data rows are rows 1 to DataRows().
    virtual int DataRows() const = 0;
    // Sorts the data rows by their Hash Value texts, keeping the order of rows with equal texts.
    virtual void SortByHashValue() = 0;
    // The row holds a digest, which alone takes part in the marking.
    virtual bool Digested(int row) const = 0;
    virtual bool SameHashValue(int a, int b) const = 0;
    virtual const platform::FileIdentity& File(int row) const = 0;
    // Row `row` duplicates the file of row `of`, the one before it in its group; the file of row
    // `kept`, the group's first, is the copy kept.
    virtual void Mark(int row, int of, int kept) = 0;
};

// MarkDuplicates's sort and marks on rows however kept.
void MarkDuplicateRows(TRowsToMark& rows);

// Sorts the FileS grid by Hash Value and marks the duplicates: in each group of digested rows
// with equal digests, every row after the first that names a file of its own is marked
// "Yes, of file " and the File Name of the group's file before it. The marked files are the
// duplicates, sorted and unique without regard to case, and the group's first file, unmarked,
// is the copy kept: what is deleted is what the grid shows as a duplicate. A row that names the
// same file (device and inode) as a row before it in its group, reached through a link or by a
// second name, is not a copy of it: it is not marked and never deleted.
std::vector<TDuplicate> MarkDuplicates(TStringGrid& grid);

// The duplicates as the deletion question lists them: each file with the copy kept for it.
std::string DuplicatesToDeleteText(const std::vector<TDuplicate>& duplicates);

// Deletes the duplicates outright, in list order; `deleting` is told each name first. A file is
// deleted only while the copy kept for it still exists, is another file and has the same size;
// files that cannot be deleted or are read-only are passed over too. Returns how many were
// deleted.
int DeleteDuplicates(const std::vector<TDuplicate>& duplicates,
                     const std::function<void(const std::string&)>& deleting);

} // namespace pondmark
