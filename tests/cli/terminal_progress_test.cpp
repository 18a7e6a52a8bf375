// The progress line of a command, on a clock the test moves and streams that stand for the terminal.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/terminal_progress.h"

namespace pondmark::test {
namespace {

using namespace std::chrono_literals;

// Standard output as a terminal buffers it: what is written shows only once flushed.
class TBufferedOutput final : public std::stringbuf {
public:
    std::string Shown;

protected:
    int sync() override {
        Shown += str();
        str("");
        return 0;
    }
};

struct TTerminal {
    std::chrono::steady_clock::time_point Now{};
    TBufferedOutput Output;
    std::ostream Out{&Output};
    std::ostringstream Err;

    TProgressThrottle::TClock Clock() {
        return [this] { return Now; };
    }
};

const auto kFigures = [] { return TProgressFigures{1, std::nullopt, 4096, std::nullopt}; };

TEST(TerminalProgressTest, ALineIsDrawnOnceTheRunHasLastedAnIntervalAndOnlyWhenShown) {
    for (const bool shown : {false, true}) {
        TTerminal terminal;
        cli::TTerminalProgress progress(shown, {false, true}, terminal.Out, terminal.Err, terminal.Clock());
        progress.Update(kFigures);
        EXPECT_EQ(terminal.Err.str(), "");
        terminal.Now += 1s;
        progress.Update(kFigures);
        EXPECT_EQ(terminal.Err.str(), shown ? "\r1 file, 4 KiB, 4 KiB/s" : "");
    }
}

// A line written to the same terminal takes the progress line's place, then the line comes back
// below it: standard output is flushed before each drawing.
TEST(TerminalProgressTest, OutputOnTheSameTerminalTakesTheLinesPlace) {
    TTerminal terminal;
    cli::TTerminalProgress progress(true, {true, true}, terminal.Out, terminal.Err, terminal.Clock());
    terminal.Now += 1s;
    progress.Update(kFigures);
    progress.BeforeOutput();
    terminal.Out << "DIGEST  name\n";
    EXPECT_EQ(terminal.Err.str(), "\r1 file, 4 KiB, 4 KiB/s\r                      \r");
    EXPECT_EQ(terminal.Output.Shown, "");
    terminal.Now += 1s;
    progress.Update(kFigures);
    EXPECT_EQ(terminal.Output.Shown, "DIGEST  name\n");
    EXPECT_EQ(terminal.Err.str().substr(terminal.Err.str().size() - 23), "\r1 file, 4 KiB, 2 KiB/s");
}

TEST(TerminalProgressTest, OutputElsewhereLeavesTheLineButAMessageOrTheEndTakesItAway) {
    TTerminal terminal;
    {
        cli::TTerminalProgress progress(true, {false, true}, terminal.Out, terminal.Err, terminal.Clock());
        terminal.Now += 1s;
        progress.Update(kFigures);
        progress.BeforeOutput();
        EXPECT_EQ(terminal.Err.str(), "\r1 file, 4 KiB, 4 KiB/s");
        progress.BeforeError();
        EXPECT_EQ(terminal.Err.str(), "\r1 file, 4 KiB, 4 KiB/s\r                      \r");
        terminal.Err.str("");
        terminal.Now += 1s;
        progress.Update(kFigures);
    }
    EXPECT_EQ(terminal.Err.str(), "\r1 file, 4 KiB, 2 KiB/s\r                      \r");
}

} // namespace
} // namespace pondmark::test
