#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pondmark {

// The texts of many rows of cells in few bytes, so that a grid of a million files stays small:
// a row's cells are packed one after the other into large blocks, a number as its value, a
// digest as its bytes, and a text that an earlier row of the block already holds in the same
// cell (the folder of the files beside it) as a short reference to that text, or to its start
// (the folder of a path) followed by the rest.
class TCompactRows {
public:
    // Where a row, or one of its cells, is kept. A row of empty cells takes no room at all.
    struct TPlace {
        std::uint32_t Block = kNowhere;
        std::uint32_t Offset = 0;
        bool Empty() const { return Block == kNowhere; }
    };

    explicit TCompactRows(int cellsPerRow);

    // Keeps a row's cells and gives where, giving up `former`, the row's place until now.
    TPlace Store(const std::vector<std::string>& cells, TPlace former);
    // Gives up a row's place.
    void Release(TPlace row);
    // Gives up every row.
    void Clear();

    // The text of one cell, of all cells of a row, and of a cell found once by CellPlace.
    std::string Cell(TPlace row, int cell) const;
    void Cells(TPlace row, std::vector<std::string>& cells) const;
    TPlace CellPlace(TPlace row, int cell) const;
    void CellText(TPlace cell, std::string& text) const;

    // Whether rows given up take so much room that storing the rest afresh is worth it.
    bool WantsCompacting() const;

private:
    static constexpr std::uint32_t kNowhere = 0xFFFFFFFF;
    static constexpr int kRecentTexts = 4;

    std::size_t RowSize(TPlace row) const;
    void Encode(const std::vector<std::string>& cells, std::uint32_t block, std::size_t base);
    void Forget(std::uint32_t block, std::size_t from);

    int cellsPerRow_;
    std::vector<std::vector<char>> blocks_;
    // The start of the row stored last: that row alone can be stored again in its own place.
    TPlace last_;
    std::size_t stored_ = 0;
    std::size_t released_ = 0;
    // Of each cell, the texts stored last, which the next rows may refer to.
    std::vector<TPlace> recent_;
    std::vector<int> nextRecent_;
    std::string encoded_;
};

} // namespace pondmark
