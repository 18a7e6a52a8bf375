#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hash/stop_flag.h"
#include "platform/file_identity.h"
#include "platform/file_location.h"
#include "runs/check/list_check.h"
#include "runs/check/listed_alike.h"

namespace pondmark {

// A file that the lists and the tree tell apart.
struct TAuditedFile {
    enum TVerdict {
        New,             // found, and no list names it
        Copy,            // New, with the digest of a listed file that is still in place
        Moved,           // New, with the digest of a listed file that is gone: that one, renamed or moved
        Missing,         // listed, gone, and found nowhere else
        FolderNotListed, // a folder of the tree that could not be listed: Why says why
    };
    TVerdict Verdict = New;
    // Of a file found: its path below the root, as the walk found it; of one Missing, its name as
    // its list writes it; of a folder not listed, its path.
    std::string Name;
    // Copy: the listed file still in place; Moved: the listed file it was.
    std::string Listed;
    // New or Copy: why its digest could not be had, when it could not (it is unlisted all the same).
    std::string Why;
};

struct TAuditCounts {
    int New = 0; // copies among them
    int Moved = 0;
    int Missing = 0;
    int Failed = 0; // files whose digests could not be had, folders that could not be listed
    bool Stopped = false;
};

// What the lists say of a tree, held while it is walked: the identities of the files found where
// the lists name them, and the digests and names of those that matched and of those that are
// gone, as bytes. No row of a list is kept.
class TListAudit {
public:
    // Each line of a list, as its check tells it.
    void Checked(const TCheckedFile& file);
    // A list that lies in the tree is none of the tree's files.
    void ListRead(const platform::FileIdentity& list);

    // Walks `root` (hidden folders too, no link followed, nothing but regular files taken) and
    // tells each file no list names, in walk order, with as many digested at once as `jobs`
    // allows (0: one per core). A file found with the digest of a listed file that is gone is
    // that file moved: the files found with one digest are paired in walk order with the files
    // gone with it, in list order, and those left over are New. The files gone and not found are
    // told last, Missing, in list order. A file found is digested with the algorithms of the
    // lists, in the order MD5, SHA-1, SHA-256, SHA-512, until one gives a digest listed. Once,
    // after the last list is checked. `stopFlag`, raised from any thread, ends the walk: the files
    // in hand are not told, nor are the Missing ones (some may lie where the walk did not reach),
    // and the counts say Stopped.
    TAuditCounts Walk(const std::string& root, int jobs, const std::function<void(const TAuditedFile&)>& told,
                      TStopFlag* stopFlag = nullptr);

private:
    // The group of the first of the file's digests that a list holds, by the lists' algorithms in
    // turn; none when no list holds one. Run on the work's threads: the groups stay as they are
    // while the tree is walked, though which of their files are paired changes.
    std::optional<TListedAlike::TGroup> ListedGroupOf(const platform::TFileLocation& file, std::uint64_t bytes,
                                                      const TStopFlag& stop) const;

    // The identities of the files found where the lists name them, sorted once the walk begins.
    std::vector<platform::FileIdentity> listed_;
    TListedAlike alike_;
    bool algorithms_[4] = {};
};

} // namespace pondmark
