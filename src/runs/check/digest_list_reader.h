#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hash/hash_algorithm.h"
#include "hash/stream.h"
#include "runs/check/digest_list.h"

namespace pondmark {

// The longest line a list may hold: far past any name a walk writes (a tree 2,000 folders deep
// names its files in about 22 kB), and little enough to hold while it is read.
inline constexpr std::size_t kLongestListLine = std::size_t{1} << 20;

// A digest list read as ReadDigestList reads a whole text, one line (or one record of a FileS
// CSV log) at a time, from a stream that may be a pipe: the list is never held whole. A line
// longer than kLongestListLine is told as TooLong as soon as that much of it has come; the rest
// of it is passed over unkept when the next line is asked for.
class TDigestListReader {
public:
    TDigestListReader(TStream& source, std::optional<HashAlgorithm> forced);

    // The next line; none at the end of the list. Raises what the stream raises.
    std::optional<TListLine> Next();
    // The number of the line Next gave last, from 1; of its first line, for a CSV record.
    std::size_t LineNumber() const { return lineNumber_; }
    // When a FileS CSV log says it was made, as it writes it; empty for any other list.
    const std::string& Made() const { return made_; }

private:
    // A line of the stream with its line break, or as much of it as kLongestListLine allows.
    struct TRawLine {
        std::string Text;
        bool TooLong = false;
        bool OddQuotes = false; // holds an odd number of double quotes (not told when TooLong)
        std::size_t Number = 0;
    };

    std::optional<TRawLine> NextRawLine();
    // Passes over what is left of a line that was too long.
    void PassOverLongLine();
    bool Refill();
    TListLine PlainLine(const TRawLine& line);
    TListLine CsvRecord(TRawLine line);

    TStream& source_;
    const std::optional<HashAlgorithm> forced_;
    TListLines lines_;
    std::vector<std::uint8_t> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
    bool inLongLine_ = false;
    bool longLineQuotesOdd_ = false;
    bool started_ = false;
    bool csv_ = false;
    std::optional<TRawLine> held_; // read ahead, to tell a CSV log by its second line
    std::size_t linesRead_ = 0;
    std::size_t lineNumber_ = 0;
    std::string made_;
};

} // namespace pondmark
