/*
 * Splits a NUL-separated list into names and passes each one, or the reason it is refused, to a
 * callback. ReadListedNames picks the source, the given stream for "-" or else a file it opens,
 * and Cut feeds it in pieces to one TNameCutter. The cutter carries an unfinished name from piece
 * to piece, so Finish has to follow the last Feed.
 */
#include "runs/work/listed_names.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "hash/file_kinds.h"
#include "hash/file_stream.h"
#include "hash/read_loop.h"
#include "platform/file_errors.h"

namespace pondmark {
namespace {

constexpr std::string_view kStandardInput = "-";
constexpr std::size_t kPieceBytes = 65536;

// Cuts the bytes of a list into its names, across the pieces it is read in.
class TNameCutter {
public:
    TNameCutter(const std::string& list, const std::function<void(const TListedName&)>& named)
        : list_(list), named_(named) {}

    // With the pieces "ab" and "c\0d", the first only stores "ab"; the second completes and tells
    // "abc", then stores "d", which Finish tells.
    void Feed(std::span<const std::uint8_t> piece) {
        for (auto at = piece.begin();;) {
            const auto end = std::find(at, piece.end(), 0);
            Take(at, end);
            if (end == piece.end())
                return;
            Tell();
            at = end + 1;
        }
    }

    // The last name need not be followed by a NUL.
    void Finish() {
        // Not pending after a closing NUL, so a list that ends in one yields no extra empty name.
        if (pending_)
            Tell();
    }

private:
    void Take(std::span<const std::uint8_t>::iterator begin, std::span<const std::uint8_t>::iterator end) {
        if (begin == end)
            return;
        pending_ = true;
        if (tooLong_)
            return;
        if (name_.size() + static_cast<std::size_t>(end - begin) > kLongestListedName) {
            tooLong_ = true;
            // Swapping with an empty string gives the memory back, which clear() need not do; the
            // name's later bytes are then skipped up to its NUL.
            std::string().swap(name_);
            return;
        }
        name_.append(begin, end);
    }

    void Tell() {
        // Refused names count too, so the number in a refusal is the name's place in the list.
        ++number_;
        TListedName listed;
        const std::string where = list_ + ":" + std::to_string(number_) + ": ";
        if (tooLong_)
            listed.Refusal = where + "file name longer than " + std::to_string(kLongestListedName) + " bytes";
        else if (name_.empty())
            listed.Refusal = where + "invalid zero-length file name";
        else if (list_ == kStandardInput && name_ == kStandardInput)
            listed.Refusal = where + "when reading file names from standard input, no file name of \"-\" allowed";
        else
            listed.Name = std::move(name_);
        named_(listed);
        // The name may have been moved from, which leaves its content unspecified until cleared.
        name_.clear();
        tooLong_ = false;
        pending_ = false;
    }

    const std::string& list_;
    const std::function<void(const TListedName&)>& named_;
    std::string name_;
    std::size_t number_ = 0;
    bool pending_ = false; // bytes of a name not yet told
    bool tooLong_ = false;
};

void Cut(TStream& source, TNameCutter& cutter) {
    FeedInPieces(source, kPieceBytes, [&](std::span<const std::uint8_t> piece) { cutter.Feed(piece); });
    cutter.Finish();
}

} // namespace

void ReadListedNames(const std::string& list, TStream& in, const std::function<void(const TListedName&)>& named) {
    TNameCutter cutter(list, named);
    if (list == kStandardInput) {
        Cut(in, cutter);
        return;
    }
    std::error_code error;
    TFileStream stream(list, error);
    if (!stream.IsOpen())
        throw StreamOpenErrorOf(list, error);
    const platform::TFileKind kind = stream.Facts().Kind;
    // A pipe brings names as well as a file; a socket or a device of characters has no end.
    if (kind == platform::TFileKind::Socket || kind == platform::TFileKind::CharacterDevice)
        throw EInOutError(0, "Unable to read names from \"" + list + "\": " + NotRegularFileText(kind));
    Cut(stream, cutter);
}

} // namespace pondmark
