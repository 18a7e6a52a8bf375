#pragma once

#include "format/string_grid.h"

namespace pondmark {

// The columns of the copy results grid, CopyAndHashGrid.
enum TCopyColumn : int {
    kCopyId = 0,
    kCopySource = 1,
    kCopySourceHash = 2,
    kCopyDestination = 3,
    kCopyDestinationHash = 4,
    kCopyDates = 5,
};

// The grid as the copy results window starts: its title row and one empty row.
inline TStringGrid NewCopyGrid() {
    return TStringGrid({{"Source File and Path"},
                        {"Source Hash"},
                        {"Destination Path and File Name"},
                        {"Destination Hash"},
                        {"Created, Last Modified, Last Accessed Dates"}},
                       2);
}

} // namespace pondmark
