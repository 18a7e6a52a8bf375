// The CSV reader of FileS logs: fields of any bytes (the input split at NULs) written with the
// writer's quoting read back as they were; records read and written again read back the same;
// and below a FileS log's first line and header every record is one row of the list, each entry
// well formed.
#include "format/csv_export.h"
#include "listed_digest.h"
#include "runs/files/files_grid.h"

using namespace pondmark;
using namespace pondmark::fuzz;

namespace {

std::vector<std::string> FieldsOf(std::string_view text) {
    std::vector<std::string> fields;
    for (std::size_t end = text.find('\0');; end = text.find('\0')) {
        fields.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return fields;
        text.remove_prefix(end + 1);
    }
}

std::string CsvTextOf(const std::vector<std::vector<std::string>>& records) {
    std::string text;
    for (const std::vector<std::string>& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i)
            text.append(i > 0 ? "," : "").append(CsvField(record[i]));
        text += "\r\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = TextOf(data, size);
    const std::vector<std::vector<std::string>> written{FieldsOf(text)};
    Require(CsvRecords(CsvTextOf(written)) == written, "written fields read back as they were");

    const std::vector<std::vector<std::string>> records = CsvRecords(text);
    for (const std::vector<std::string>& record : records)
        Require(!record.empty(), "a record holds a field");
    Require(CsvRecords(CsvTextOf(records)) == records, "written records read back as they were");

    const std::string log = GridCsvText(NewFilesGrid(), CsvLogFirstLine("20/12/2026 18:41:30")) + std::string(text);
    const std::vector<TListLine> lines = ReadDigestList(log, std::nullopt);
    Require(lines.size() == records.size(), "a row of the list per record below the header");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].Kind != TListLine::Entry)
            continue;
        RequireWellFormed(lines[i].Listed, std::nullopt);
        Require(lines[i].Listed.Name == records[i][kFilesPath] + records[i][kFilesFileName],
                "an entry names its row's path and file name");
    }
    return 0;
}
