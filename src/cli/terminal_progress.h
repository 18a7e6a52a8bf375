#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

#include "cli/cli.h"
#include "format/progress_line.h"
#include "runs/work/progress_throttle.h"

namespace pondmark::cli {

// The progress line a command keeps on standard error while it runs, when it shows one: its
// figures drawn over the line in place, at most a few times a second, and the line taken away
// before any other line reaches the terminal, and at the end.
class TTerminalProgress {
public:
    TTerminalProgress(bool shown, TTerminals terminals, std::ostream& out, std::ostream& err,
                      TProgressThrottle::TClock clock = std::chrono::steady_clock::now);
    ~TTerminalProgress();
    TTerminalProgress(const TTerminalProgress&) = delete;
    TTerminalProgress& operator=(const TTerminalProgress&) = delete;

    bool Shown() const { return shown_; }
    // Draws the figures of now, when it is time to; their Elapsed is the time since the start.
    void Update(const std::function<TProgressFigures()>& figures);
    // Before a line on standard output: where that is the same terminal, the progress line goes,
    // to come back at the next update.
    void BeforeOutput();
    // Before a message on standard error: the progress line goes, to come back at the next update.
    void BeforeError();

private:
    const bool shown_;
    const TTerminals terminals_;
    std::ostream& out_;
    std::ostream& err_;
    TProgressThrottle throttle_;
    TProgressLine line_;
    const std::string decimalSeparator_;
};

} // namespace pondmark::cli
