#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "hash/stop_flag.h"
#include "platform/file_location.h"

namespace pondmark {

struct Sha1Context {
    std::uint32_t State[5];
    std::uint8_t Buffer[64];
    std::uint32_t BufferedBytes; // 0 to 63
    std::uint64_t CompressedBytes;
};

using Sha1Digest = std::array<std::uint8_t, 20>;
using Md5Digest = std::array<std::uint8_t, 16>;

void Sha1Reset(Sha1Context& context);
void Sha1Feed(Sha1Context& context, const void* buffer, std::size_t count);
// Pads, gives the digest and zero-fills the context.
Sha1Digest Sha1Finish(Sha1Context& context);
Sha1Digest Sha1OfText(std::string_view text);
// Reads the file in pieces of `bufferSize` bytes until a read comes back short. Raises EOSError
// when the file cannot be opened, EInOutError when a read fails or the file ends before the
// length it had when it was opened, or changes while it is read; EStopped when `stop` is set.
Sha1Digest Sha1OfFile(const platform::TFileLocation& file, std::size_t bufferSize, const TStopFlag* stop = nullptr);
// 40 lower-case hexadecimal digits.
std::string Sha1Hex(const Sha1Digest& digest);

// As Sha1OfFile, but a file that cannot be opened raises EInOutError.
Md5Digest Md5OfFile(const platform::TFileLocation& file, std::size_t bufferSize, const TStopFlag* stop = nullptr);

// The same digests of a file opened already, with its checks: the file routines' second half.
class TFileStream;
Sha1Digest Sha1OfStream(TFileStream& file, std::size_t bufferSize);
Md5Digest Md5OfStream(TFileStream& file, std::size_t bufferSize);
// Feeds the whole of a file read by its length through one buffer of `bufferSize` bytes, a long
// file read ahead on a thread of its own, and raises unless every byte it had came (see
// TFileStream::RequireCompleteRead).
void FeedWholeFile(TFileStream& file, std::size_t bufferSize,
                   const std::function<void(std::span<const std::uint8_t>)>& feed);
// 32 lower-case hexadecimal digits.
std::string Md5Hex(const Md5Digest& digest);

} // namespace pondmark
