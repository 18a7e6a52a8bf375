/*
 * Reads a digest list from a stream through one fixed buffer and gives it out line by line.
 * NextRawLine cuts raw lines from the buffer, which Refill fills again once its bytes are taken.
 * The first call of Next reads ahead to a second line to tell a CSV log from other lists; from
 * then on lines go to CsvRecord or PlainLine accordingly. A line over the limit may leave
 * inLongLine_ set, and PassOverLongLine must finish it before another line can start.
 * ReadDigestList runs the same reader over a text in memory.
 */
#include "runs/check/digest_list_reader.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "format/csv_export.h"

namespace pondmark {
namespace {

constexpr std::size_t kReadBytes = 65536;

std::string_view WithoutBreak(std::string_view line) {
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    return line;
}

bool OddQuotesIn(std::span<const std::uint8_t> bytes) {
    return std::count(bytes.begin(), bytes.end(), std::uint8_t{'"'}) % 2 != 0;
}

// A whole text as a stream, for ReadDigestList.
class TTextStream final : public TStream {
public:
    explicit TTextStream(std::string_view text) : text_(text) {}

    std::size_t Read(std::span<std::uint8_t> into) override {
        const std::size_t take = std::min(into.size(), text_.size());
        std::memcpy(into.data(), text_.data(), take);
        text_.remove_prefix(take);
        return take;
    }

private:
    std::string_view text_;
};

} // namespace

std::vector<TListLine> ReadDigestList(std::string_view text, std::optional<HashAlgorithm> forced) {
    TTextStream stream(text);
    TDigestListReader reader(stream, forced);
    std::vector<TListLine> lines;
    while (std::optional<TListLine> line = reader.Next())
        lines.push_back(std::move(*line));
    return lines;
}

TDigestListReader::TDigestListReader(TStream& source, std::optional<HashAlgorithm> forced)
    : source_(source), forced_(forced), lines_(forced), buffer_(kReadBytes) {}

std::optional<TListLine> TDigestListReader::Next() {
    if (!started_) {
        started_ = true;
        std::optional<TRawLine> first = NextRawLine();
        if (!first)
            return std::nullopt;
        // A line too long cannot start a CSV log, so no second line is read and the caller hears
        // of it without waiting for more input.
        std::optional<TRawLine> second = first->TooLong ? std::nullopt : NextRawLine();
        // The log's first two lines are no rows.
        csv_ = second && !second->TooLong &&
               IsFilesCsvLogStart(WithoutBreak(first->Text), WithoutBreak(second->Text), made_);
        if (!csv_) {
            held_ = std::move(second);
            // The second line may have been read by now, so linesRead_ can be one ahead of the
            // line given out.
            lineNumber_ = first->Number;
            return PlainLine(*first);
        }
    }
    std::optional<TRawLine> line = held_ ? std::move(held_) : NextRawLine();
    // A moved-from optional still holds a value; without the reset Next would take the held line
    // again instead of reading on.
    held_.reset();
    if (!line)
        return std::nullopt;
    lineNumber_ = line->Number;
    return csv_ ? CsvRecord(std::move(*line)) : PlainLine(*line);
}

TListLine TDigestListReader::PlainLine(const TRawLine& line) {
    return line.TooLong ? TListLine{TListLine::TooLong, {}} : lines_.Read(WithoutBreak(line.Text));
}

// A record goes on over the lines that follow while a quoted field is open in it.
TListLine TDigestListReader::CsvRecord(TRawLine line) {
    bool tooLong = line.TooLong;
    std::string record = std::move(line.Text);
    bool open = line.OddQuotes;
    if (tooLong) {
        PassOverLongLine();
        // Only now, with the whole line passed over, is the parity of its quotes final.
        open = longLineQuotesOdd_;
    }
    while (open) {
        std::optional<TRawLine> more = NextRawLine();
        if (!more)
            break;
        if (more->TooLong)
            PassOverLongLine();
        // An odd count flips the state: a line with one quote opens a field, and the next with one
        // closes it. A doubled quote inside a field adds two and changes nothing.
        open ^= more->TooLong ? longLineQuotesOdd_ : more->OddQuotes;
        tooLong = tooLong || more->TooLong || record.size() + more->Text.size() > kLongestListLine + 1;
        // The text is dropped but the loop goes on to the closing quote, so that the next call
        // starts at a new record.
        if (tooLong)
            record.clear();
        else
            record += more->Text;
    }
    if (tooLong)
        return {TListLine::TooLong, {}};
    const std::vector<std::vector<std::string>> records = CsvRecords(record);
    return records.empty() ? TListLine{TListLine::Malformed, {}} : ReadCsvLogRecord(records.front(), forced_);
}

std::optional<TDigestListReader::TRawLine> TDigestListReader::NextRawLine() {
    PassOverLongLine();
    TRawLine line;
    for (;;) {
        if (at_ == end_ && !Refill()) {
            // The last line may lack a break; only an empty remainder means the end.
            if (line.Text.empty())
                return std::nullopt;
            break;
        }
        const std::span<const std::uint8_t> left(buffer_.data() + at_, end_ - at_);
        const auto newline = std::find(left.begin(), left.end(), std::uint8_t{'\n'});
        const std::size_t take = static_cast<std::size_t>(newline - left.begin()) + (newline != left.end() ? 1 : 0);
        // The line break is no part of the line's length.
        const std::size_t room = kLongestListLine + 1 - line.Text.size();
        // With the limit at 1048576 bytes, a line of just that length and its break takes all
        // 1048577 bytes of room and fits; as many bytes without a break are too long.
        if (take > room || (take == room && newline == left.end())) {
            // The parities of two pieces combine by inequality: two odd pieces make an even line.
            longLineQuotesOdd_ = OddQuotesIn({reinterpret_cast<const std::uint8_t*>(line.Text.data()),
                                              line.Text.size()}) != OddQuotesIn(left.first(take));
            at_ += take;
            inLongLine_ = newline == left.end();
            line = TRawLine{{}, true, false, 0};
            break;
        }
        line.Text.append(reinterpret_cast<const char*>(left.data()), take);
        at_ += take;
        if (newline != left.end())
            break;
    }
    line.Number = ++linesRead_;
    if (!line.TooLong)
        line.OddQuotes = OddQuotesIn({reinterpret_cast<const std::uint8_t*>(line.Text.data()), line.Text.size()});
    return line;
}

void TDigestListReader::PassOverLongLine() {
    while (inLongLine_) {
        if (at_ == end_ && !Refill()) {
            inLongLine_ = false;
            return;
        }
        const std::span<const std::uint8_t> left(buffer_.data() + at_, end_ - at_);
        const auto newline = std::find(left.begin(), left.end(), std::uint8_t{'\n'});
        const std::size_t take = static_cast<std::size_t>(newline - left.begin()) + (newline != left.end() ? 1 : 0);
        longLineQuotesOdd_ = longLineQuotesOdd_ != OddQuotesIn(left.first(take));
        at_ += take;
        inLongLine_ = newline == left.end();
    }
}

bool TDigestListReader::Refill() {
    if (ended_)
        return false;
    end_ = source_.Read(buffer_);
    at_ = 0;
    // Fewer bytes than asked is the end: a terminal, asked again, would wait for more.
    ended_ = end_ < buffer_.size();
    return end_ > 0;
}

} // namespace pondmark
