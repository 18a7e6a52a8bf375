#include "format/string_grid.h"

#include <stdexcept>

namespace pondmark {

TStringGrid::TStringGrid(std::vector<TGridColumn> columns, int rowCount) : columns_(std::move(columns)), rowCount_(0) {
    SetRowCount(rowCount);
}

void TStringGrid::SetRowCount(int rowCount) {
    if (rowCount < 1)
        throw std::invalid_argument("A grid keeps its title row");
    rowCount_ = rowCount;
    cells_.resize(static_cast<std::size_t>(rowCount), std::vector<std::string>(static_cast<std::size_t>(ColCount())));
}

const std::string& TStringGrid::Cell(int col, int row) const {
    return cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
}

void TStringGrid::SetCell(int col, int row, std::string text) {
    cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)) = std::move(text);
}

const std::string& TStringGrid::TitleText(int col) const { return col == 0 ? Cell(0, 0) : Column(col).Title; }

std::string GridClipboardText(const TStringGrid& grid) {
    std::string text;
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            if (col > 0 && !grid.Column(col).Visible)
                continue;
            text += row == 0 ? grid.TitleText(col) : grid.Cell(col, row);
            if (col + 1 < grid.ColCount())
                text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

} // namespace pondmark
