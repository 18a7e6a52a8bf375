/*
 * Feeds a hash on a worker thread, with pending_ marking whose turn it is and one condition
 * variable waking both sides.
 */
#include "hash/hash_beside.h"

namespace pondmark {

// thread_ is the last member, so the mutex and flags exist before Serve uses them.
THashBeside::THashBeside(TDCP_hash& hash) : hash_(hash), thread_([this] { Serve(); }) {}

THashBeside::~THashBeside() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !pending_; });
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void THashBeside::Feed(std::span<const std::uint8_t> piece) {
    {
        const std::lock_guard lock(mutex_);
        piece_ = piece;
        pending_ = true;
    }
    changed_.notify_all();
}

void THashBeside::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
}

void THashBeside::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || quit_; });
        if (quit_)
            return;
        const std::span<const std::uint8_t> piece = piece_;
        // Hashing runs unlocked, and pending_ stays true meanwhile, which keeps Wait and the
        // destructor blocked until the piece is done.
        lock.unlock();
        hash_.Feed(piece.data(), piece.size());
        lock.lock();
        pending_ = false;
        changed_.notify_all();
    }
}

} // namespace pondmark
