#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hash/stream.h"

namespace pondmark {

class EDCP_hash : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The base of the hash objects. A caller creates one, calls Reset, feeds it any number of times,
// calls Finish and drops it. The base itself computes nothing.
class TDCP_hash {
public:
    TDCP_hash() = default;
    TDCP_hash(const TDCP_hash&) = delete;
    TDCP_hash& operator=(const TDCP_hash&) = delete;
    virtual ~TDCP_hash() = default;

    virtual int Id() const { return -1; }
    virtual std::string_view Algorithm() const { return {}; }
    // Digest length in bits.
    virtual int HashSize() const { return -1; }
    // Digests the algorithm's published test messages with a fresh object of the same class.
    virtual bool SelfCheck() const { return false; }

    virtual void Reset() {}
    // Writes HashSize() / 8 bytes into `digest` and wipes the object.
    virtual void Finish(std::span<std::uint8_t> digest) { (void)digest; }
    // Finish, and the digest as upper-case hexadecimal.
    std::string FinishHex();
    virtual void Wipe() {}
    virtual void Feed(const void* buffer, std::uint64_t count) {
        (void)buffer;
        (void)count;
    }

    // The text's bytes as they are held (UTF-8).
    void FeedText(std::string_view text);
    // Reads `size` bytes in chunks of 8192 and feeds what each read delivers.
    void FeedStream(TStream& stream, std::int64_t size);

    bool Initialized() const { return initialized_; }

protected:
    static constexpr std::size_t kStreamChunkBytes = 8192;

    // For SelfCheck: digests `message` with `fresh` and compares with the published digest.
    static bool DigestEquals(TDCP_hash& fresh, std::string_view message, std::string_view expectedHex);

    bool initialized_ = false;
};

} // namespace pondmark
