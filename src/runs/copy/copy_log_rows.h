#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "format/string_grid.h"
#include "platform/output_folder.h"
#include "runs/copy/copy_rows.h"
#include "runs/work/spill_file.h"

namespace pondmark {

// The rows of a copy run as its CSV and HTML logs write them, set aside on the disk as the run
// goes, so that a run of millions of files holds a buffer of them and not their text: each log's
// rows lie in a file of their own, in the log's folder, until the log is written. They are the
// rows of the grid the results window would show, from its title row on.
class TCopyLogRows final : public TCopyRows {
public:
    enum TLog { Csv, Html };

    // The rows of each log that has a folder; none for a log that is not written. Raises when a
    // log's rows cannot be set aside in its folder.
    TCopyLogRows(std::shared_ptr<const platform::TOutputFolder> csvFolder,
                 std::shared_ptr<const platform::TOutputFolder> htmlFolder);

    void Started() override {}
    void Add(int row, const TCopyRow& cells) override;

    // Each piece of the log's rows, in order: as GridCsvLine or HtmlTableRow writes each row of
    // the grid, the title row first. `error` set when they could not be set aside or read back.
    void Rows(TLog log, const std::function<void(std::string_view piece)>& piece, std::error_code& error);

private:
    // Row 1 of the grid, for each row in turn.
    void WriteRow();

    std::optional<TSpillFile> spills_[2];
    TStringGrid row_ = NewCopyGrid();
    int rowsWritten_ = 0; // the title row's number
};

} // namespace pondmark
