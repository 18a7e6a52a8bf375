#pragma once

#include <chrono>
#include <functional>

namespace pondmark {

// How often a progress line is drawn: a few times a second reads as moving, and costs the run
// nothing it would notice.
inline constexpr std::chrono::milliseconds kProgressInterval{250};

// Says when a run's progress is due to be drawn again: at most once per interval, the first
// time once the run has lasted one, so that a run that ends sooner draws none.
class TProgressThrottle {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    explicit TProgressThrottle(TClock clock = std::chrono::steady_clock::now,
                               std::chrono::milliseconds interval = kProgressInterval);

    // Whether to draw now; once it says so, not again until another interval has passed.
    bool Due();
    // Since the throttle was made: how long the run has lasted.
    std::chrono::milliseconds Elapsed() const;

private:
    const TClock clock_;
    const std::chrono::milliseconds interval_;
    const std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_;
};

} // namespace pondmark
