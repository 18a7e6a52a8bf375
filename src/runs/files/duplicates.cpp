/*
 * Finds files with equal digests, marks the later ones and deletes them on request. MarkDuplicates
 * wraps the grid in an adapter; MarkDuplicateRows sorts through it, walks the groups of equal
 * digests and calls Mark, and the adapter gathers the marked names in a set that becomes the
 * returned list. That list feeds the question's text and then DeleteDuplicates, which looks at
 * both files on disk again before each deletion.
 */
#include "runs/files/duplicates.h"

#include <algorithm>
#include <optional>
#include <set>

#include "format/ascii_case.h"
#include "platform/delete_file.h"
#include "platform/file_location.h"
#include "runs/files/files_grid.h"

namespace pondmark {
namespace {

// Only Name takes part, so the set holds one entry for names that differ in ASCII case alone, and
// the first one inserted keeps its Kept. The casts make bytes above 127 sort after ASCII whether
// or not char is signed.
struct CaseInsensitiveLess {
    bool operator()(const TDuplicate& a, const TDuplicate& b) const {
        return std::lexicographical_compare(
            a.Name.begin(), a.Name.end(), b.Name.begin(), b.Name.end(), [](char x, char y) {
                return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
            });
    }
};

std::string NameOfRow(const TStringGrid& grid, int row) {
    return grid.Cell(kFilesPath, row) + grid.Cell(kFilesFileName, row);
}

// The rows of one group that name files of their own, in grid order.
std::vector<int> RowsOfDistinctFiles(const TRowsToMark& marked, int first, int end) {
    std::vector<int> rows;
    for (int row = first; row < end; ++row) {
        const platform::FileIdentity& file = marked.File(row);
        // A row whose identity is not known cannot be matched with an earlier one, so it counts as
        // a file of its own.
        const bool seen = file.Known() && std::any_of(rows.begin(), rows.end(),
                                                      [&](int earlier) { return marked.File(earlier) == file; });
        if (!seen)
            rows.push_back(row);
    }
    return rows;
}

// The rows of the page's grid, marked in the grid itself.
class TGridRowsToMark final : public TRowsToMark {
public:
    explicit TGridRowsToMark(TStringGrid& grid) : grid_(grid) {}

    int DataRows() const override { return grid_.RowCount() - 1; }
    void SortByHashValue() override { grid_.SortRows(kFilesHashValue, std::less<std::string>()); }
    bool Digested(int row) const override { return grid_.RowTag(row) == kRowDigested; }
    bool SameHashValue(int a, int b) const override {
        return grid_.Cell(kFilesHashValue, a) == grid_.Cell(kFilesHashValue, b);
    }
    const platform::FileIdentity& File(int row) const override { return grid_.RowFile(row); }
    void Mark(int row, int of, int kept) override {
        grid_.SetCell(kFilesDuplicate, row, "Yes, of file " + grid_.Cell(kFilesFileName, of));
        duplicates_.insert({NameOfRow(grid_, row), NameOfRow(grid_, kept)});
    }

    std::vector<TDuplicate> Duplicates() const { return {duplicates_.begin(), duplicates_.end()}; }

private:
    TStringGrid& grid_;
    std::set<TDuplicate, CaseInsensitiveLess> duplicates_;
};

bool SafeToDelete(const TDuplicate& duplicate) {
    std::error_code error;
    const std::optional<platform::TFileFacts> kept = platform::FileFactsOf(duplicate.Kept, error);
    const std::optional<platform::TFileFacts> doomed = platform::FileFactsOf(duplicate.Name, error);
    return kept && doomed && kept->Kind == platform::TFileKind::Regular && !(kept->Identity == doomed->Identity) &&
           kept->Size == doomed->Size;
}

} // namespace

void MarkDuplicateRows(TRowsToMark& rows) {
    rows.SortByHashValue();
    // Rows count from 1, so this is one past the last data row; without data rows it is 1 and the
    // loop never runs.
    const int end = rows.DataRows() + 1;
    for (int first = 1; first < end;) {
        int next = first + 1;
        // A row without a digest stays a group of one, so equal failure texts are never taken for
        // equal files.
        if (rows.Digested(first))
            while (next < end && rows.Digested(next) && rows.SameHashValue(next, first))
                ++next;
        const std::vector<int> files = next - first > 1 ? RowsOfDistinctFiles(rows, first, next) : std::vector<int>();
        // With files {4, 5, 7}, row 5 is marked as of 4 and row 7 as of 5, while both get row 4 as
        // the copy kept.
        for (std::size_t i = 1; i < files.size(); ++i)
            rows.Mark(files[i], files[i - 1], files.front());
        first = next;
    }
}

std::vector<TDuplicate> MarkDuplicates(TStringGrid& grid) {
    TGridRowsToMark rows(grid);
    MarkDuplicateRows(rows);
    return rows.Duplicates();
}

std::string DuplicatesToDeleteText(const std::vector<TDuplicate>& duplicates) {
    std::string text;
    for (const TDuplicate& duplicate : duplicates)
        text += duplicate.Name + "\n    (the copy kept: " + duplicate.Kept + ")\n";
    return text;
}

int DeleteDuplicates(const std::vector<TDuplicate>& duplicates,
                     const std::function<void(const std::string&)>& deleting) {
    int deleted = 0;
    for (const TDuplicate& duplicate : duplicates) {
        deleting(duplicate.Name);
        // The check comes right before its own deletion, so it sees what the earlier deletions in
        // the list have changed.
        if (SafeToDelete(duplicate) && platform::DeleteFileUnlessReadOnly(duplicate.Name))
            ++deleted;
    }
    return deleted;
}

} // namespace pondmark
