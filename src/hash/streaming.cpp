#include "hash/streaming.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "hash/block_buffer.h"
#include "hash/byte_order.h"
#include "hash/digest_hex.h"
#include "hash/file_errors.h"
#include "hash/file_stream.h"
#include "hash/md5/dcp_md5.h"
#include "hash/sha1/sha1_compress.h"

namespace pondmark {
namespace {

constexpr std::uint32_t kSha1Initial[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};

auto CompressInto(Sha1Context& context) {
    return [&context](const std::uint8_t* blocks, std::size_t count) {
        hash_detail::Sha1Compress(context.State, blocks, count);
        context.CompressedBytes += 64 * static_cast<std::uint64_t>(count);
    };
}

// Reads until a read returns fewer bytes than the buffer holds, feeding each piece.
template <typename Feed> void FeedWholeFile(TFileStream& file, std::size_t bufferSize, Feed&& feed) {
    if (bufferSize == 0)
        throw std::invalid_argument("The read buffer must hold at least one byte");
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(bufferSize);
    std::size_t got;
    do {
        got = file.Read({buffer.get(), bufferSize});
        if (got > 0)
            feed(buffer.get(), got);
    } while (got == bufferSize);
    file.RequireWholeFileRead();
}

} // namespace

void Sha1Reset(Sha1Context& context) {
    std::memset(&context, 0, sizeof context);
    std::memcpy(context.State, kSha1Initial, sizeof kSha1Initial);
}

void Sha1Feed(Sha1Context& context, const void* buffer, std::size_t count) {
    context.BufferedBytes = static_cast<std::uint32_t>(hash_detail::AppendToBlocks<64>(
        context.Buffer, context.BufferedBytes, static_cast<const std::uint8_t*>(buffer), count, CompressInto(context)));
}

Sha1Digest Sha1Finish(Sha1Context& context) {
    const std::uint64_t bits = 8 * (context.CompressedBytes + context.BufferedBytes);
    std::array<std::uint8_t, 8> length;
    hash_detail::StoreBigEndian(length.data(), bits);
    hash_detail::PadLastBlocks<64>(context.Buffer, context.BufferedBytes, length, CompressInto(context));
    Sha1Digest digest;
    for (int i = 0; i < 5; ++i)
        hash_detail::StoreBigEndian(digest.data() + 4 * i, context.State[i]);
    std::memset(&context, 0, sizeof context);
    return digest;
}

Sha1Digest Sha1OfText(std::string_view text) {
    Sha1Context context;
    Sha1Reset(context);
    Sha1Feed(context, text.data(), text.size());
    return Sha1Finish(context);
}

Sha1Digest Sha1OfFile(const std::filesystem::path& name, std::size_t bufferSize) {
    Sha1Context context;
    Sha1Reset(context);
    std::error_code error;
    TFileStream file(name, error);
    if (!file.IsOpen())
        throw OpenErrorOf(name, error);
    FeedWholeFile(file, bufferSize, [&](const std::uint8_t* bytes, std::size_t count) { Sha1Feed(context, bytes, count); });
    return Sha1Finish(context);
}

std::string Sha1Hex(const Sha1Digest& digest) { return DigestToLowerHex(digest); }

Md5Digest Md5OfFile(const std::filesystem::path& name, std::size_t bufferSize) {
    TDCP_md5 md5;
    md5.Reset();
    std::error_code error;
    TFileStream file(name, error);
    if (!file.IsOpen())
        throw ReadErrorOf(name, error);
    FeedWholeFile(file, bufferSize, [&](const std::uint8_t* bytes, std::size_t count) { md5.Feed(bytes, count); });
    Md5Digest digest;
    md5.Finish(digest);
    return digest;
}

std::string Md5Hex(const Md5Digest& digest) { return DigestToLowerHex(digest); }

} // namespace pondmark
