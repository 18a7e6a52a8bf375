/*
 * Puts a run's figures into one short line and works out the characters that redraw it in place.
 * ProgressLineText only formats; TProgressLine remembers the length of the last text, so that a
 * shorter one can blank the rest. What it returns must be written in order and unchanged, or that
 * length no longer matches the screen.
 */
#include "format/progress_line.h"

#include "format/byte_size.h"

namespace pondmark {
namespace {

std::string BytesText(std::uint64_t bytes, std::string_view decimalSeparator) {
    return bytes == 0 ? std::string("0 bytes") : FormatByteSize(bytes, decimalSeparator);
}

// Of a number under 100.
std::string TwoDigits(std::int64_t number) {
    return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// "0:08", "12:30", "1:02:03".
std::string ClockText(std::int64_t seconds) {
    // Minutes are padded only behind an hour: 3723 seconds give 1, 02 and 03, while 8 seconds give
    // 0 and 08.
    std::string text = seconds < 3600 ? std::to_string(seconds / 60)
                                      : std::to_string(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60);
    return text.append(":").append(TwoDigits(seconds % 60));
}

} // namespace

std::string ProgressLineText(const TProgressFigures& figures, std::string_view decimalSeparator) {
    std::string text;
    if (figures.Files) {
        // The noun follows the total where it is known: "1 of 40 files", but "1 file" without a
        // total.
        const std::uint64_t count = figures.FilesTotal.value_or(*figures.Files);
        text = std::to_string(*figures.Files) +
               (figures.FilesTotal ? " of " + std::to_string(*figures.FilesTotal) : std::string()) +
               (count == 1 ? " file, " : " files, ");
    }
    text += BytesText(figures.Bytes, decimalSeparator);
    if (figures.BytesTotal)
        text += " of " + BytesText(*figures.BytesTotal, decimalSeparator);
    const std::int64_t milliseconds = figures.Elapsed.count();
    // Without elapsed time there is no rate, and the division below would be by zero.
    if (milliseconds <= 0)
        return text;
    // Multiplying as double avoids overflowing 64 bits. A rate below one byte per second becomes
    // 0, and the time left is then omitted. Otherwise 1000 bytes to come at 300 per second give
    // (1000 + 299) / 300, so 4 seconds.
    const auto perSecond =
        static_cast<std::uint64_t>(static_cast<double>(figures.Bytes) * 1000.0 / static_cast<double>(milliseconds));
    text += ", " + BytesText(perSecond, decimalSeparator) + "/s";
    // Rounded up: the last second left still reads "0:01 left".
    if (figures.BytesTotal && perSecond > 0 && *figures.BytesTotal > figures.Bytes)
        text +=
            ", " +
            ClockText(static_cast<std::int64_t>((*figures.BytesTotal - figures.Bytes + perSecond - 1) / perSecond)) +
            " left";
    return text;
}

std::string TProgressLine::Redrawn(std::string_view text) {
    std::string written = "\r";
    written.append(text);
    if (text.size() < shown_)
        written.append(shown_ - text.size(), ' ');
    // The blanks are not counted, since nothing visible remains under them.
    shown_ = text.size();
    return written;
}

std::string TProgressLine::Cleared() {
    if (shown_ == 0)
        return {};
    std::string written = "\r";
    written.append(shown_, ' ').push_back('\r');
    shown_ = 0;
    return written;
}

} // namespace pondmark
