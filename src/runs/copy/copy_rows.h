#pragma once

#include <array>
#include <string_view>

#include "format/string_grid.h"
#include "runs/copy/copy_grid.h"

namespace pondmark {

// A row of the copy results, its cells by TCopyColumn.
using TCopyRow = std::array<std::string_view, 6>;

// Where a copy run puts its rows, in the order of the run: the results window's grid, or the
// logs as the run goes.
class TCopyRows {
public:
    virtual ~TCopyRows() = default;

    // The run is confirmed: the rows of an earlier one go.
    virtual void Started() = 0;
    // Row `row` (from 1, after every row given before); the rows between it and the one given
    // last stay empty.
    virtual void Add(int row, const TCopyRow& cells) = 0;
};

// The rows in a grid, as the results window shows them.
class TGridCopyRows final : public TCopyRows {
public:
    explicit TGridCopyRows(TStringGrid& grid) : grid_(grid) {}

    void Started() override { grid_.SetRowCount(1); }
    void Add(int row, const TCopyRow& cells) override;

private:
    TStringGrid& grid_;
};

} // namespace pondmark
