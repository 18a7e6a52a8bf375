#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "hash/dcp_hash.h"
#include "hash/hash_algorithms.h"
#include "hash/hash_beside.h"
#include "hash/stream.h"

namespace pondmark {

// Past this many bytes, each digest of a read is fed on a thread of its own: a thread then costs
// far less than the digests it lets run at once, and a short input is done before one would start.
inline constexpr std::uint64_t kDigestsBesideBytes = 4ull << 20;

// What several digests of a stream of no known length (a pipe, standard input) take at a time:
// bytes that come slowly are digested, and counted, as they come.
inline constexpr std::size_t kStreamPieceBytes = 65536;

// Several digests of the same bytes, every piece of a read fed to each of them, so that the bytes
// are read once whatever the number of digests. Once `besideFrom` bytes have been fed, each digest
// takes its pieces on a thread of its own (THashBeside) while the caller's thread feeds one more
// or does its own work with the piece: the digests then take about as long as the slowest of them
// alone, not as long as all of them one after the other.
class TOneReadDigests {
public:
    TOneReadDigests(THashAlgorithms algorithms, std::uint64_t besideFrom = kDigestsBesideBytes);
    // Waits for the pieces being fed.
    ~TOneReadDigests();
    TOneReadDigests(const TOneReadDigests&) = delete;
    TOneReadDigests& operator=(const TOneReadDigests&) = delete;

    // Feeds `piece` to every digest and, meanwhile, runs `alongside` on this thread (what the
    // caller does with the same bytes); returns once each digest has taken the piece, also when
    // `alongside` raises.
    void Feed(std::span<const std::uint8_t> piece, const std::function<void()>& alongside = {});
    // Each digest, in item order, as upper-case hexadecimal; the digests are done with.
    std::vector<TAlgorithmDigest> FinishHex();

private:
    struct TDigest {
        HashAlgorithm Algorithm;
        std::unique_ptr<TDCP_hash> Hash;
        std::unique_ptr<THashBeside> Beside; // once it is fed on a thread of its own
    };

    std::vector<TDigest> digests_;
    const std::uint64_t besideFrom_;
    std::uint64_t fed_ = 0;
};

// The digests of everything the stream delivers up to its end, from one read of it: each
// algorithm's, in item order, as upper-case hexadecimal.
std::vector<TAlgorithmDigest> StreamDigestsHex(TStream& stream, THashAlgorithms algorithms);

} // namespace pondmark
