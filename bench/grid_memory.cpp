// The memory a grid of the FileS page, or of the Copy Results window, takes, shown in its view:
//   QT_QPA_PLATFORM=offscreen pondmark-grid-memory [--copy] [ROWS]
// Fills ROWS (1,000,000) rows as a run over folders of 1,000 small files fills them, shows them,
// fits the columns and sorts by the digests, then prints the peak resident size of the process
// and how long the filling and the sort took.
#include <QApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runs/copy/copy_grid.h"
#include "runs/files/files_grid.h"
#include "widgets/string_grid_view.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A digest that differs from row to row, as the digests of files of distinct contents do.
std::string DigestOfRow(int row) {
    std::string digest;
    std::uint64_t state = 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(row + 1);
    for (int i = 0; i < 40; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        digest += "0123456789ABCDEF"[state >> 60];
    }
    return digest;
}

// A row of the FileS grid, or of the copy results, of the file `row` of the tree.
void FillRow(pondmark::TStringGrid& grid, bool copy, int row) {
    char name[32], folder[64];
    std::snprintf(name, sizeof name, "f%07d.txt", row - 1);
    std::snprintf(folder, sizeof folder, "/dev/shm/pm-1m/d%04d/", (row - 1) / 1000);
    const std::string digest = DigestOfRow(row);
    if (copy) {
        const std::string source = std::string(folder) + name;
        grid.SetCell(pondmark::kCopyId, row, std::to_string(row - 1));
        grid.SetCell(pondmark::kCopySource, row, source);
        grid.SetCell(pondmark::kCopySourceHash, row, digest);
        grid.SetCell(pondmark::kCopyDestination, row, "/dev/shm/copy/Pondmark_26-12-31_221500" + source);
        grid.SetCell(pondmark::kCopyDestinationHash, row, digest);
        grid.SetCell(pondmark::kCopyDates, row,
                     "  Cr: 31/12/2026 20:53:0" + std::to_string(row / 100000) +
                         "  LMod: 31/12/2026 20:53:01  LAcc: 31/12/2026 20:53:02");
        return;
    }
    grid.SetCell(pondmark::kFilesRowNumber, row, std::to_string(row));
    grid.SetCell(pondmark::kFilesFileName, row, name);
    grid.SetCell(pondmark::kFilesPath, row, folder);
    grid.SetCell(pondmark::kFilesHashValue, row, digest);
    grid.SetCell(pondmark::kFilesSize, row, std::to_string(60 + row % 20) + " bytes");
    grid.SetRowTag(row, pondmark::kRowDigested);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool copy = argc > 1 && std::string(argv[1]) == "--copy";
    const int rows = argc > (copy ? 2 : 1) ? std::atoi(argv[copy ? 2 : 1]) : 1000000;
    pondmark::TStringGrid grid = copy ? pondmark::NewCopyGrid() : pondmark::NewFilesGrid();
    pondmark::TStringGridView view(copy ? "CopyAndHashGrid" : "RecursiveDisplayGrid1", grid, nullptr);
    view.resize(1000, 600);
    view.show();

    const auto filling = std::chrono::steady_clock::now();
    grid.SetRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row)
        FillRow(grid, copy, row);
    view.GridChanged();
    view.FitColumns();
    QApplication::processEvents();
    const double filled = SecondsSince(filling);

    const auto sorting = std::chrono::steady_clock::now();
    const int digests = copy ? int(pondmark::kCopySourceHash) : int(pondmark::kFilesHashValue);
    grid.SortRows(digests, pondmark::NaturalLess);
    view.GridChanged();
    QApplication::processEvents();
    const double sorted = SecondsSince(sorting);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d rows: peak %ld MB, %.0f bytes a row; filled in %.2f s, sorted in %.2f s\n", rows,
                usage.ru_maxrss / 1024, usage.ru_maxrss * 1024.0 / rows, filled, sorted);
    return 0;
}
