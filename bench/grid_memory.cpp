// The memory a grid of the FileS page takes, shown in its view:
//   QT_QPA_PLATFORM=offscreen pondmark-grid-memory [ROWS]
// Fills ROWS (1,000,000) rows as a run over folders of 1,000 small files fills them, shows them,
// fits the columns and sorts by the digests, then prints the peak resident size of the process
// and how long the filling and the sort took.
#include <QApplication>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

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

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    pondmark::TStringGrid grid = pondmark::NewFilesGrid();
    pondmark::TStringGridView view("RecursiveDisplayGrid1", grid, nullptr);
    view.resize(1000, 600);
    view.show();

    const auto filling = std::chrono::steady_clock::now();
    grid.SetRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row) {
        char name[32], folder[64];
        std::snprintf(name, sizeof name, "f%07d.txt", row - 1);
        std::snprintf(folder, sizeof folder, "/dev/shm/pm-1m/d%04d/", (row - 1) / 1000);
        grid.SetCell(pondmark::kFilesRowNumber, row, std::to_string(row));
        grid.SetCell(pondmark::kFilesFileName, row, name);
        grid.SetCell(pondmark::kFilesPath, row, folder);
        grid.SetCell(pondmark::kFilesHashValue, row, DigestOfRow(row));
        grid.SetCell(pondmark::kFilesSize, row, std::to_string(60 + row % 20) + " bytes");
        grid.SetRowTag(row, pondmark::kRowDigested);
    }
    view.GridChanged();
    view.FitColumns();
    QApplication::processEvents();
    const double filled = SecondsSince(filling);

    const auto sorting = std::chrono::steady_clock::now();
    grid.SortRows(pondmark::kFilesHashValue, pondmark::NaturalLess);
    view.GridChanged();
    QApplication::processEvents();
    const double sorted = SecondsSince(sorting);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d rows: peak %ld MB, %.0f bytes a row; filled in %.2f s, sorted in %.2f s\n", rows,
                usage.ru_maxrss / 1024, usage.ru_maxrss * 1024.0 / rows, filled, sorted);
    return 0;
}
