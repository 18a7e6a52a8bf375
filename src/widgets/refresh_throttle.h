#pragma once

#include <QElapsedTimer>

namespace pondmark {

// Labels and status lines are repainted at most this often during a run: reading them faster
// is beyond anyone, and painting them for every small file would cost more than its work.
inline constexpr int kRefreshMilliseconds = 100;

// Says when a run's figures are due to be painted again.
class TRefreshThrottle {
public:
    TRefreshThrottle() { sinceRefresh_.start(); }
    bool Due() const { return sinceRefresh_.elapsed() >= kRefreshMilliseconds; }
    void Restart() { sinceRefresh_.restart(); }

private:
    QElapsedTimer sinceRefresh_;
};

} // namespace pondmark
