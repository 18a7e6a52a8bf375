/*
 * Keeps one progress line on the error stream, redrawn at the pace of the throttle. Nothing here
 * watches the streams, so callers must call BeforeOutput or BeforeError ahead of their own text.
 * The destructor clears what is left.
 */
#include "cli/terminal_progress.h"

#include <ostream>

#include "platform/locale_settings.h"

namespace pondmark::cli {

TTerminalProgress::TTerminalProgress(bool shown, TTerminals terminals, std::ostream& out, std::ostream& err,
                                     TProgressThrottle::TClock clock)
    : shown_(shown), terminals_(terminals), out_(out), err_(err), throttle_(std::move(clock)),
      decimalSeparator_(shown ? platform::SystemLocaleSettings().DecimalSeparator : std::string()) {}

TTerminalProgress::~TTerminalProgress() {
    BeforeError();
}

void TTerminalProgress::Update(const std::function<TProgressFigures()>& figures) {
    if (!shown_ || !throttle_.Due())
        return;
    // The callback runs only when a drawing is due, so skipped updates cost no gathering of
    // figures.
    TProgressFigures now = figures();
    now.Elapsed = throttle_.Elapsed();
    // The lines written since the last update come first, where the line was taken away for them.
    out_.flush();
    err_ << line_.Redrawn(ProgressLineText(now, decimalSeparator_)) << std::flush;
}

void TTerminalProgress::BeforeOutput() {
    if (terminals_.Output)
        BeforeError();
}

void TTerminalProgress::BeforeError() {
    if (line_.Shown())
        err_ << line_.Cleared() << std::flush;
}

} // namespace pondmark::cli
