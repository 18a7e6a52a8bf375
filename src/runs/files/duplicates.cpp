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
std::vector<int> RowsOfDistinctFiles(const TStringGrid& grid, int first, int end) {
    std::vector<int> rows;
    for (int row = first; row < end; ++row) {
        const platform::FileIdentity& file = grid.RowFile(row);
        const bool seen = file.Known() && std::any_of(rows.begin(), rows.end(),
                                                      [&](int earlier) { return grid.RowFile(earlier) == file; });
        if (!seen)
            rows.push_back(row);
    }
    return rows;
}

bool SafeToDelete(const TDuplicate& duplicate) {
    std::error_code error;
    const std::optional<platform::TFileFacts> kept = platform::FileFactsOf(duplicate.Kept, error);
    const std::optional<platform::TFileFacts> doomed = platform::FileFactsOf(duplicate.Name, error);
    return kept && doomed && kept->Kind == platform::TFileKind::Regular && !(kept->Identity == doomed->Identity) &&
           kept->Size == doomed->Size;
}

} // namespace

std::vector<TDuplicate> MarkDuplicates(TStringGrid& grid) {
    grid.SortRows(kFilesHashValue, std::less<std::string>());
    std::set<TDuplicate, CaseInsensitiveLess> duplicates;
    for (int first = 1; first < grid.RowCount();) {
        int end = first + 1;
        if (grid.RowTag(first) == kRowDigested)
            while (end < grid.RowCount() && grid.RowTag(end) == kRowDigested &&
                   grid.Cell(kFilesHashValue, end) == grid.Cell(kFilesHashValue, first))
                ++end;
        const std::vector<int> files = end - first > 1 ? RowsOfDistinctFiles(grid, first, end) : std::vector<int>();
        for (std::size_t i = 1; i < files.size(); ++i) {
            grid.SetCell(kFilesDuplicate, files[i], "Yes, of file " + grid.Cell(kFilesFileName, files[i - 1]));
            duplicates.insert({NameOfRow(grid, files[i]), NameOfRow(grid, files.front())});
        }
        first = end;
    }
    return {duplicates.begin(), duplicates.end()};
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
        if (SafeToDelete(duplicate) && platform::DeleteFileUnlessReadOnly(duplicate.Name))
            ++deleted;
    }
    return deleted;
}

} // namespace pondmark
