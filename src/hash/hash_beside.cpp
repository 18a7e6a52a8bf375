#include "hash/hash_beside.h"

#include <chrono>

namespace pondmark {
namespace {

// How long a side keeps looking for the other before it sleeps until woken: pieces that follow
// each other closely, as a disk's blocks do, then go without the wake-ups, which would cost more
// than a piece of 64 KiB takes to digest. A longer wait is slept through.
constexpr std::chrono::microseconds kLookingBeforeSleeping{100};

template <typename Ready> void LookAWhile(const Ready& ready) {
    const auto until = std::chrono::steady_clock::now() + kLookingBeforeSleeping;
    while (!ready() && std::chrono::steady_clock::now() < until) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

} // namespace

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
    LookAWhile([this] { return !pending_.load(std::memory_order_relaxed); });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
}

void THashBeside::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!pending_ && !quit_) {
            lock.unlock();
            LookAWhile([this] { return pending_.load(std::memory_order_relaxed); });
            lock.lock();
        }
        changed_.wait(lock, [this] { return pending_ || quit_; });
        if (quit_)
            return;
        const std::span<const std::uint8_t> piece = piece_;
        lock.unlock();
        hash_.Feed(piece.data(), piece.size());
        lock.lock();
        pending_ = false;
        changed_.notify_all();
    }
}

} // namespace pondmark
