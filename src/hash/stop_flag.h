#pragma once

#include <atomic>
#include <stdexcept>

namespace pondmark {

// Set, from any thread, to stop a digest at its next read of the file.
using TStopFlag = std::atomic<bool>;

// A digest stopped on request: no digest, and nothing went wrong.
class EStopped : public std::runtime_error {
public:
    EStopped() : std::runtime_error("Stopped") {}
};

} // namespace pondmark
