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

// Row tags: what the row's Hash Value holds. Only digests take part in duplicate marking.
enum TFilesRowTag : int {
    kRowWithoutDigest = 0, // a file not hashed (type masks, a stop): the row is empty
    kRowDigested = 1,      // the digest of the row's file
    kRowFailed = 2,        // why a file could not be digested or a folder not listed
    kRowSpecialFile = 3,   // a pipe, socket or device, which a walk skips unread
};

inline TStringGrid NewFilesGrid() {
    return TStringGrid({{"File Name"}, {"Path"}, {"Hash Value"}, {"File Size (on Disk)"}, {"Duplicate?"}});
}

} // namespace pondmark
