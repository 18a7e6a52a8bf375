#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hash/hash_algorithm.h"
#include "hash/read_counter.h"
#include "hash/stop_flag.h"
#include "hash/stream.h"
#include "platform/directory_listing.h"
#include "platform/file_identity.h"
#include "platform/locale_settings.h"
#include "runs/check/digest_list.h"

namespace pondmark {

struct TListCheckOptions {
    // The algorithm of every line; none to tell it from each digest's length.
    std::optional<HashAlgorithm> Algorithm;
    // A listed file that is not there is left out, as if it were not listed.
    bool IgnoreMissing = false;
    int Jobs = 0; // threads; 0 for one per core
    // The folder that every list's relative names are found below, and that no name may lead out
    // of; empty: each list's own folder, or the working folder.
    std::string Root;
    // A listed file that is not there is told as Gone, not as unreadable: an audit looks for it
    // among the files it finds afterwards.
    bool TellsGone = false;
    // The user's conventions, in which a FileS CSV log writes when it was made.
    platform::LocaleSettings Locale;
    // Where the checks count the bytes they read, for a terminal that shows how far they have
    // come; none when nobody counts.
    TReadCounter* Reads = nullptr;
    // Called about every TOrderedWork::kWaitSlice while the check waits for a file's verdict.
    std::function<void()> Waiting;
    // Raised, from any thread, to check no more: the files being read are left untold, and the
    // lines after them unread.
    TStopFlag* Stop = nullptr;
};

// One line of a list, checked.
struct TCheckedFile {
    enum TVerdict { Matched, Mismatched, Unreadable, Gone, TooLong };
    TListedDigest Listed; // its Name as the list writes it; nothing for a line TooLong
    TVerdict Verdict = Unreadable;
    std::string Why; // while Unreadable: what stood in the way
    // Mismatched, and last modified before the list was made: its bytes changed but its date did
    // not, which no edit does.
    bool ChangedBeforeList = false;
    std::size_t Line = 0; // of the list, from 1
    // The file checked, when it was there.
    platform::FileIdentity File;
    // Of a file read: its digest by the line's algorithm, upper case, and the bytes read.
    std::string Computed;
    std::uint64_t Bytes = 0;
};

// What checking one list came to.
struct TListCounts {
    int Verified = 0;
    int Mismatched = 0;
    int Unreadable = 0;
    int Malformed = 0; // lines too long among them
    int Entries = 0;
    // Of the files that did not match, whose algorithm the list did not name but their digest's
    // length told, the first one's algorithm: the list may be of another of that length.
    std::optional<HashAlgorithm> GuessedAlgorithmOfMismatch;
    int Gone = 0;
    platform::FileIdentity ListFile; // the list read, when it is a file
};

// Checks the files that digest lists name. Each list is read as a stream of lines, and each file
// it names is checked on as many threads as the options allow, with as many in hand as they need;
// each is told in the order of the list. Names are found as sha1sum -c run in the list's own
// folder finds them (in the working folder for a list that is no file of a folder), or below
// the root. A listed pipe, socket or device of characters is refused unread.
class TListCheck {
public:
    // Raises when the root is not a folder that can be opened.
    explicit TListCheck(TListCheckOptions options);

    // Checks the list named `list` ("-": `standardInput`), telling each of its lines to `checked`.
    // Raises, before anything is told, when the list cannot be opened or is no file or pipe;
    // raises when it cannot be read on.
    TListCounts Check(const std::string& list, TStream& standardInput,
                      const std::function<void(const TCheckedFile&)>& checked) const;

private:
    TListCheckOptions options_;
    std::shared_ptr<const platform::TOpenFolder> root_;
};

} // namespace pondmark
