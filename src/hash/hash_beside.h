#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

#include "hash/dcp_hash.h"

namespace pondmark {

// A hash fed on a thread of its own, a piece at a time, while the thread that hands it a piece
// does something else with the same bytes (writes them to a copy): the two take as long as the
// slower of them, not as long as both.
class THashBeside {
public:
    explicit THashBeside(TDCP_hash& hash);
    // Waits for the piece being fed.
    ~THashBeside();
    THashBeside(const THashBeside&) = delete;
    THashBeside& operator=(const THashBeside&) = delete;

    // Starts feeding `piece`, which must stay as it is until Wait returns.
    void Feed(std::span<const std::uint8_t> piece);
    // Returns once the last piece given is fed.
    void Wait();

private:
    void Serve();

    TDCP_hash& hash_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::span<const std::uint8_t> piece_;
    // piece_ is to be fed, or being fed; written under the mutex, looked at without it too.
    std::atomic<bool> pending_ = false;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace pondmark
