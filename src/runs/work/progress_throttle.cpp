/*
 * Measures each reading of a clock against the last one that came due, and against the first.
 */
#include "runs/work/progress_throttle.h"

namespace pondmark {

TProgressThrottle::TProgressThrottle(TClock clock, std::chrono::milliseconds interval)
    : clock_(std::move(clock)), interval_(interval), start_(clock_()), last_(start_) {}

bool TProgressThrottle::Due() {
    const std::chrono::steady_clock::time_point now = clock_();
    if (now - last_ < interval_)
        return false;
    // Counted from now, so a late call is not followed by a burst.
    last_ = now;
    return true;
}

std::chrono::milliseconds TProgressThrottle::Elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_() - start_);
}

} // namespace pondmark
