#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/directory_listing.h"

namespace pondmark {

// A folder opened and listed, or why it could not be.
struct TFolderListing {
    std::shared_ptr<const platform::TOpenFolder> Folder; // none when it could not be opened
    std::error_code OpenError;
    // Empty when the walk is not to enter the folder (see OpenAndList).
    std::vector<platform::DirectoryEntry> Entries;
    std::error_code ListingError; // the listing failed part way: Entries holds what came before
};

// How a walk lists folders: links followed or not, entries described or not.
struct TListingRule {
    bool FollowLinks = true;
    bool Describe = true;
};

// Opens `name` in `parent` and lists it; a folder on one of the kernel's own file systems is
// opened but listed only when `intoPseudoFileSystems`.
TFolderListing OpenAndList(const platform::TOpenFolder& parent, const std::string& name, const TListingRule& rule,
                           bool intoPseudoFileSystems);

// Opens and lists, on threads of its own, the folders a walk will enter soon, so that the walk
// finds their listings ready: a tree of many small folders is otherwise walked at the pace of one
// listing after another. The folders asked for last are listed first, as a walk that goes deep
// first needs them; of those not yet begun when too many wait, the ones asked for first are left
// to the walk. While too many listings are made and not taken, none is begun: each holds its
// folder open.
class TListingAhead {
public:
    explicit TListingAhead(TListingRule rule);
    // Waits for the listings under way; those not begun are never made.
    ~TListingAhead();
    TListingAhead(const TListingAhead&) = delete;
    TListingAhead& operator=(const TListingAhead&) = delete;

    class TRequest;
    using TTicket = std::shared_ptr<TRequest>;

    // Asks for the folder `name` in `parent`, to be entered after the folders asked for later.
    TTicket Ask(std::shared_ptr<const platform::TOpenFolder> parent, std::string name, bool intoPseudoFileSystems);
    // The listing asked for: ready, waited for, or made now when no thread has begun it.
    TFolderListing Take(const TTicket& ticket);
    // Too many listings waited when this one was asked for: the walk will make it itself, unless
    // it asks again.
    bool LeftToTheWalk(const TTicket& ticket);

private:
    void Serve();

    const TListingRule rule_;
    const std::size_t threadCount_;
    std::mutex mutex_;
    std::condition_variable asked_; // or the end
    std::condition_variable done_;
    std::deque<TTicket> waiting_; // the next to begin at the front
    std::size_t held_ = 0;        // listings made and not taken
    bool ending_ = false;
    std::vector<std::thread> threads_; // started with the first request
};

} // namespace pondmark
