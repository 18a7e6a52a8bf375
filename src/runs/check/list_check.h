#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "hash/hash_algorithm.h"

namespace pondmark {

// The name a list read from standard input goes by.
inline constexpr std::string_view kStandardInputName = "-";

struct TListCheckOptions {
    // The algorithm of every line; none to tell it from each digest's length.
    std::optional<HashAlgorithm> Algorithm;
    // A listed file that is not there is left out, as if it were not listed.
    bool IgnoreMissing = false;
    int Jobs = 0; // threads; 0 for one per core
};

// One listed file, checked.
struct TCheckedFile {
    enum TVerdict { Matched, Mismatched, Unreadable };
    std::string Name; // as the list writes it
    TVerdict Verdict = Unreadable;
    std::string Why; // while Unreadable: what stood in the way
};

// What checking one list came to.
struct TListCounts {
    int Verified = 0;
    int Mismatched = 0;
    int Unreadable = 0;
    int Malformed = 0;
    int Entries = 0;
    // Of the files that did not match, whose algorithm the list did not name but their digest's
    // length told, the first one's algorithm: the list may be of another of that length.
    std::optional<HashAlgorithm> GuessedAlgorithmOfMismatch;
};

// Checks every file that `listText`, the text of the digest list `list`, names, on as many
// threads as the options allow, and tells each to `checked` in the order of the list. A name is
// found as sha1sum -c run in the list's own folder finds it.
TListCounts CheckListedFiles(const std::string& list, const std::string& listText, const TListCheckOptions& options,
                             const std::function<void(const TCheckedFile&)>& checked);

} // namespace pondmark
