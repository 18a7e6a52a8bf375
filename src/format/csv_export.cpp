/*
 * Turns a grid into CSV text and CSV text back into records. On the way out each cell passes
 * through CsvField, which quotes it when needed, and AppendRow joins the cells and ends the row
 * with CR LF. CsvRecords undoes that quoting in a single pass over the characters.
 */
#include "format/csv_export.h"

#include <algorithm>

#include "format/product.h"

namespace pondmark {
namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative there, and so count
// as control characters.
bool NeedsQuotes(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return c == '"' || c == ',' || c == ' ' || static_cast<unsigned char>(c) < 32; });
}

void AppendRow(std::string& csv, const TStringGrid& grid, int row) {
    for (int col = 0; col < grid.ColCount(); ++col) {
        if (col > 0)
            csv += ',';
        // Row 0 takes its texts from TitleText, not from its cells.
        csv += CsvField(row == 0 ? grid.TitleText(col) : grid.Cell(col, row));
    }
    csv += "\r\n";
}

} // namespace

std::string GridCsvLine(const TStringGrid& grid, int row) {
    std::string line;
    AppendRow(line, grid, row);
    return line;
}

// A quote inside a quoted field is doubled: a"b becomes "a""b".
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

// The first line goes in as it stands, without passing through CsvField.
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

// Separators and line ends count only outside quotes. A CR without LF after it stays in the field,
// and a blank line gives a record of one empty field.
std::vector<std::vector<std::string>> CsvRecords(std::string_view text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            // A moved-from string has no definite content, so it is cleared before the next field.
            field.clear();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r')
                ++i;
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
        } else {
            field += c;
        }
    }
    // Keeps a last record that has no line end; text that ends with one adds no extra record.
    if (!field.empty() || !record.empty()) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace pondmark
