#include "format/csv_export.h"

#include <algorithm>

#include "format/product.h"
#include "format/text_file.h"

namespace pondmark {
namespace {

bool NeedsQuotes(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return c == '"' || c == ',' || c == ' ' || static_cast<unsigned char>(c) < 32;
    });
}

void AppendRow(std::string& csv, const TStringGrid& grid, int row) {
    for (int col = 0; col < grid.ColCount(); ++col) {
        if (col > 0)
            csv += ',';
        csv += CsvField(row == 0 ? grid.TitleText(col) : grid.Cell(col, row));
    }
    csv += "\r\n";
}

} // namespace

std::string CsvField(std::string_view text) {
    if (!NeedsQuotes(text))
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string GridCsvText(const TStringGrid& grid, std::string_view firstLine) {
    std::string csv(firstLine);
    csv += "\r\n";
    for (int row = 0; row < grid.RowCount(); ++row)
        AppendRow(csv, grid, row);
    return csv;
}

std::string CsvLogFirstLine(std::string_view createdAt) {
    return std::string(kMainWindowCaption) + ". Log generated: " + std::string(createdAt);
}

void SaveOutputAsCSV(const std::filesystem::path& fileName, const TStringGrid& grid, std::string_view createdAt) {
    SaveTextFile(fileName, GridCsvText(grid, CsvLogFirstLine(createdAt)));
}

} // namespace pondmark
