#pragma once

#include "format/string_grid.h"

namespace pondmark {

// The columns of the FileS grid, RecursiveDisplayGrid1.
enum TFilesColumn : int {
    kFilesRowNumber = 0,
    kFilesFileName = 1,
    kFilesPath = 2,
    kFilesHashValue = 3,
    kFilesSize = 4,
    kFilesDuplicate = 5,
};

// Row tags: whether the row's Hash Value is the digest of its file. Rows of files not hashed
// and rows of files that could not be read take no part in duplicate marking.
enum TFilesRowTag : int { kRowWithoutDigest = 0, kRowDigested = 1 };

inline TStringGrid NewFilesGrid() {
    return TStringGrid(
        {{"File Name"}, {"Path"}, {"Hash Value"}, {"File Size (on Disk)"}, {"Duplicate?"}});
}

} // namespace pondmark
