/*
 * Feeds texts and streams to a hash object and gives its digest as text, through the Feed and
 * Finish of the derived class.
 */
#include "hash/dcp_hash.h"

#include <algorithm>
#include <array>
#include <vector>

#include "hash/digest_hex.h"

namespace pondmark {

void TDCP_hash::FeedText(std::string_view text) {
    if (!text.empty())
        Feed(text.data(), text.size());
}

void TDCP_hash::FeedStream(TStream& stream, std::int64_t size) {
    std::array<std::uint8_t, kStreamChunkBytes> chunk{};
    if (size <= 0)
        return;
    // 20000 bytes are read as two chunks of 8192 and a rest of 3616.
    const auto total = static_cast<std::uint64_t>(size);
    for (std::uint64_t i = 0; i < total / chunk.size(); ++i)
        Feed(chunk.data(), stream.Read(chunk));
    if (const std::size_t rest = total % chunk.size(); rest != 0)
        Feed(chunk.data(), stream.Read(std::span(chunk).first(rest)));
}

std::string TDCP_hash::FinishHex() {
    // 256 bits give 32 bytes and so 64 digits; the base's size of -1 gives an empty text.
    std::vector<std::uint8_t> digest(static_cast<std::size_t>(std::max(HashSize(), 0) / 8));
    Finish(digest);
    return DigestToHex(digest);
}

// `expectedHex` must be in upper case, as FinishHex writes it.
bool TDCP_hash::DigestEquals(TDCP_hash& fresh, std::string_view message, std::string_view expectedHex) {
    fresh.Reset();
    fresh.FeedText(message);
    return fresh.FinishHex() == expectedHex;
}

} // namespace pondmark
