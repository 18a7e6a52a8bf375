/*
 * The thread that walks calls Ask and Take, and the threads started by the first Ask run Serve;
 * they meet in a queue of requests under one mutex. A request goes from Waiting to Begun, Done and
 * Taken, or from Waiting straight to LeftToTheWalk, in which case Take makes the listing on the
 * caller's own thread. The mutex also guards each request's state and the count of listings held,
 * while the listing itself is made with the mutex released.
 */
#include "search/listing_ahead.h"

#include <algorithm>

namespace pondmark {
namespace {

// Listings asked for and not begun, at most: what a walk may have to throw away when it stops,
// and enough that the threads are never short of work while the walk goes deep.
constexpr std::size_t kWaitingMost = 64;
// Listings made and not yet taken, at most: each holds its folder open.
constexpr std::size_t kHeldMost = 64;
constexpr unsigned kMostThreads = 4;

} // namespace

class TListingAhead::TRequest {
public:
    // Read and changed only under mutex_. Parent, Name and IntoPseudoFileSystems are set before
    // the request is queued and not changed after, so they are read without it.
    enum class TState { Waiting, Begun, Done, Taken, LeftToTheWalk };

    std::shared_ptr<const platform::TOpenFolder> Parent;
    std::string Name;
    bool IntoPseudoFileSystems = false;
    TState State = TState::Waiting;
    TFolderListing Listing;
};

TFolderListing OpenAndList(const platform::TOpenFolder& parent, const std::string& name, const TListingRule& rule,
                           bool intoPseudoFileSystems) {
    TFolderListing listing;
    listing.Folder = parent.OpenSubfolder(name, listing.OpenError);
    if (listing.Folder && (intoPseudoFileSystems || !listing.Folder->OnPseudoFileSystem()))
        listing.Entries = listing.Folder->List(rule.FollowLinks, listing.ListingError, rule.Describe);
    return listing;
}

// A quarter of the hardware threads, kept between 1 and 4: 12 give 3, while 2, or an unknown count
// of 0, give 1.
TListingAhead::TListingAhead(TListingRule rule)
    : rule_(rule), threadCount_(std::clamp(std::thread::hardware_concurrency() / 4, 1u, kMostThreads)) {}

TListingAhead::~TListingAhead() {
    {
        // Set under the mutex, so that a thread that has just tested ending_ and is about to sleep
        // cannot miss the notification.
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    asked_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

TListingAhead::TTicket TListingAhead::Ask(std::shared_ptr<const platform::TOpenFolder> parent, std::string name,
                                          bool intoPseudoFileSystems) {
    auto request = std::make_shared<TRequest>();
    request->Parent = std::move(parent);
    request->Name = std::move(name);
    request->IntoPseudoFileSystems = intoPseudoFileSystems;
    {
        const std::lock_guard lock(mutex_);
        if (threads_.empty())
            for (std::size_t i = 0; i < threadCount_; ++i)
                threads_.emplace_back([this] { Serve(); });
        waiting_.push_front(request);
        // The new request is at the front, so the 65th pushes out the oldest one, never itself.
        if (waiting_.size() > kWaitingMost) {
            waiting_.back()->State = TRequest::TState::LeftToTheWalk;
            waiting_.pop_back();
        }
    }
    asked_.notify_one();
    return request;
}

// A ticket is to be taken once: its listing is moved out, and a second Take would wait for a Done
// that does not come again.
TFolderListing TListingAhead::Take(const TTicket& ticket) {
    std::unique_lock lock(mutex_);
    if (ticket->State == TRequest::TState::Waiting) {
        // Out of the queue, so that no thread lists the same folder a second time.
        waiting_.erase(std::find(waiting_.begin(), waiting_.end(), ticket));
        ticket->State = TRequest::TState::LeftToTheWalk;
    }
    if (ticket->State == TRequest::TState::LeftToTheWalk) {
        lock.unlock();
        return OpenAndList(*ticket->Parent, ticket->Name, rule_, ticket->IntoPseudoFileSystems);
    }
    done_.wait(lock, [&] { return ticket->State == TRequest::TState::Done; });
    ticket->State = TRequest::TState::Taken;
    // Threads sleep at the limit, and the step from 64 to 63 is the one that lets them begin
    // again. Several threads may pass the check together and lift held_ above 64, but on its way
    // down it still meets 64 exactly.
    if (held_-- == kHeldMost)
        asked_.notify_one();
    return std::move(ticket->Listing);
}

bool TListingAhead::LeftToTheWalk(const TTicket& ticket) {
    const std::lock_guard lock(mutex_);
    return ticket->State == TRequest::TState::LeftToTheWalk;
}

void TListingAhead::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        asked_.wait(lock, [&] { return ending_ || (!waiting_.empty() && held_ < kHeldMost); });
        if (ending_)
            return;
        const TTicket request = waiting_.front();
        waiting_.pop_front();
        request->State = TRequest::TState::Begun;
        // Opening and listing may be slow; Ask and Take go on meanwhile.
        lock.unlock();
        TFolderListing listing = OpenAndList(*request->Parent, request->Name, rule_, request->IntoPseudoFileSystems);
        lock.lock();
        request->Listing = std::move(listing);
        request->State = TRequest::TState::Done;
        ++held_;
        // Wakes all, as each waiter looks for its own ticket to be Done.
        done_.notify_all();
    }
}

} // namespace pondmark
