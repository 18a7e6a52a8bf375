#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pondmark {

// How far a run has come, as a progress line tells it.
struct TProgressFigures {
    // The files done; none for a run that reads no files (a disk).
    std::optional<std::uint64_t> Files;
    // Of how many, where that is known.
    std::optional<std::uint64_t> FilesTotal;
    // The bytes read so far, and of how many, where that is known.
    std::uint64_t Bytes = 0;
    std::optional<std::uint64_t> BytesTotal;
    // Since the run began.
    std::chrono::milliseconds Elapsed{0};
};

// "12 of 40 files, 1.5 GiB of 3.2 GiB, 210.5 MiB/s, 0:08 left": the files and the bytes done, of
// how many where known, the rate since the start, and the time left at that rate where the bytes
// to come are known. Sizes carry `decimalSeparator`. The line is kept short: a terminal that
// wrapped it would leave its first part behind at every redraw.
std::string ProgressLineText(const TProgressFigures& figures, std::string_view decimalSeparator);

// A line that a terminal shows in place, written over and over: what to write to show a text in
// place of the one shown, and to take the line away again.
class TProgressLine {
public:
    // Back to the line's start, the text, and blanks over what remains of a longer text before it.
    std::string Redrawn(std::string_view text);
    // Blanks over the text shown and back to the line's start, for another line to take its
    // place; nothing when the line shows nothing.
    std::string Cleared();
    bool Shown() const { return shown_ > 0; }

private:
    std::size_t shown_ = 0; // the width of the text the terminal shows
};

} // namespace pondmark
