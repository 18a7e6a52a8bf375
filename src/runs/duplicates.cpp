/*
 * Finds files with equal digests by sorting the grid so that they become neighbours, then deletes
 * the files named in a list. The list comes back in the set's order, not in the grid's.
 */
#include "runs/duplicates.h"

#include <algorithm>
#include <set>

#include "platform/delete_file.h"
#include "runs/files_grid.h"

namespace pondmark {
namespace {

// Folds only the letters A to Z; other bytes compare by their unsigned value, so non-ASCII letters
// that differ in case stay different.
struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
        });
    }
};

} // namespace

std::vector<std::string> MarkDuplicates(TStringGrid& grid) {
    grid.SortRows(kFilesHashValue, std::less<std::string>());
    std::set<std::string, CaseInsensitiveLess> names;
    for (int row = 2; row < grid.RowCount(); ++row) {
        const int above = row - 1;
        // A failed row holds its error text in the Hash Value column, and two equal error texts
        // must not pass for equal digests.
        if (grid.RowTag(row) != kRowDigested || grid.RowTag(above) != kRowDigested ||
            grid.Cell(kFilesHashValue, row) != grid.Cell(kFilesHashValue, above))
            continue;
        // With A, B and C equal, B is marked as of A and C as of B; A and B are listed and C is
        // kept.
        grid.SetCell(kFilesDuplicate, row, "Yes, of file " + grid.Cell(kFilesFileName, above));
        names.insert(grid.Cell(kFilesPath, above) + grid.Cell(kFilesFileName, above));
    }
    return {names.begin(), names.end()};
}

int DeleteDuplicates(const std::vector<std::string>& names, const std::function<void(const std::string&)>& deleting) {
    int deleted = 0;
    for (const std::string& name : names) {
        deleting(name);
        if (platform::DeleteFileUnlessReadOnly(name))
            ++deleted;
    }
    return deleted;
}

} // namespace pondmark
