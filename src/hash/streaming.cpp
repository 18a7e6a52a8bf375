/*
 * Computes SHA-1 and MD5 digests of files and streams, and SHA-1 of text, holding only a piece of
 * a file in memory at a time. The file routines open a stream, pass it through one shared feeding
 * routine and then finish the digest. SHA-1 keeps its progress in a context that must be reset,
 * fed any number of times and finished, in that order.
 */
#include "hash/streaming.h"

#include <algorithm>
#include <cstring>

#include "hash/block_buffer.h"
#include "hash/byte_order.h"
#include "hash/digest_hex.h"
#include "hash/file_stream.h"
#include "hash/md5/dcp_md5.h"
#include "hash/read_loop.h"
#include "hash/sha1/dcp_sha1.h"
#include "platform/file_errors.h"

namespace pondmark {
namespace {

// The returned function refers to the context, which must outlive it. It also counts the bytes
// compressed, from which the message length is later derived.
auto CompressInto(Sha1Context& context) {
    return [&context](const std::uint8_t* blocks, std::size_t count) {
        hash_detail::Sha1Compress(context.State, blocks, count);
        context.CompressedBytes += 64 * static_cast<std::uint64_t>(count);
    };
}

} // namespace

// The file routines read the whole file or raise: never a digest of part of it.
void FeedWholeFile(TFileStream& file, std::size_t bufferSize,
                   const std::function<void(std::span<const std::uint8_t>)>& feed) {
    // The threshold is inclusive: a file of exactly 64 MiB is read ahead, one a byte shorter is
    // not.
    if (!file.ReadsToEnd() && file.Size() >= kReadAheadBytes)
        FeedInPiecesReadingAhead(file, bufferSize, feed);
    else
        FeedInPieces(file, bufferSize, feed);
    // Runs after either loop and before the caller finishes its digest, so an error raised here
    // leaves no digest behind.
    file.RequireCompleteRead();
}

void Sha1Reset(Sha1Context& context) {
    // Zeroes the counts and the buffer; the initial state words must be set after this.
    std::memset(&context, 0, sizeof context);
    std::copy(Sha1Traits::Initial.begin(), Sha1Traits::Initial.end(), context.State);
}

// Pieces may be of any length. Feeding 100 bytes to a fresh context compresses one block and
// leaves 36 bytes buffered for the next call.
void Sha1Feed(Sha1Context& context, const void* buffer, std::size_t count) {
    context.BufferedBytes = static_cast<std::uint32_t>(hash_detail::AppendToBlocks<64>(
        context.Buffer, context.BufferedBytes, static_cast<const std::uint8_t*>(buffer), count, CompressInto(context)));
}

Sha1Digest Sha1Finish(Sha1Context& context) {
    // Taken before padding, since compressing the padded blocks raises CompressedBytes. For "abc"
    // it is 8 * (0 + 3) = 24.
    const std::uint64_t bits = 8 * (context.CompressedBytes + context.BufferedBytes);
    std::array<std::uint8_t, 8> length;
    hash_detail::StoreBigEndian(length.data(), bits);
    hash_detail::PadLastBlocks<64>(context.Buffer, context.BufferedBytes, length, CompressInto(context));
    Sha1Digest digest;
    for (int i = 0; i < 5; ++i)
        hash_detail::StoreBigEndian(digest.data() + 4 * i, context.State[i]);
    // Leaves no message bytes or state behind. The context needs Sha1Reset before it is used
    // again, because a zero state is not the SHA-1 starting state.
    std::memset(&context, 0, sizeof context);
    return digest;
}

Sha1Digest Sha1OfText(std::string_view text) {
    Sha1Context context;
    Sha1Reset(context);
    Sha1Feed(context, text.data(), text.size());
    return Sha1Finish(context);
}

Sha1Digest Sha1OfStream(TFileStream& file, std::size_t bufferSize) {
    Sha1Context context;
    Sha1Reset(context);
    FeedWholeFile(file, bufferSize,
                  [&](std::span<const std::uint8_t> piece) { Sha1Feed(context, piece.data(), piece.size()); });
    return Sha1Finish(context);
}

// `stop` is handed to the stream, so a request to stop takes effect in its reads rather than here.
Sha1Digest Sha1OfFile(const platform::TFileLocation& file, std::size_t bufferSize, const TStopFlag* stop) {
    std::error_code error;
    TFileStream stream(file, error, stop);
    if (!stream.IsOpen())
        throw OpenErrorOf(file.Path(), error);
    return Sha1OfStream(stream, bufferSize);
}

std::string Sha1Hex(const Sha1Digest& digest) {
    return DigestToLowerHex(digest);
}

// The hash object lives only for this call. If feeding raises, Finish is not reached and the error
// goes to the caller.
Md5Digest Md5OfStream(TFileStream& file, std::size_t bufferSize) {
    TDCP_md5 md5;
    md5.Reset();
    FeedWholeFile(file, bufferSize, [&](std::span<const std::uint8_t> piece) { md5.Feed(piece.data(), piece.size()); });
    Md5Digest digest;
    md5.Finish(digest);
    return digest;
}

Md5Digest Md5OfFile(const platform::TFileLocation& file, std::size_t bufferSize, const TStopFlag* stop) {
    std::error_code error;
    TFileStream stream(file, error, stop);
    if (!stream.IsOpen())
        throw ReadErrorOf(file.Path(), error);
    return Md5OfStream(stream, bufferSize);
}

std::string Md5Hex(const Md5Digest& digest) {
    return DigestToLowerHex(digest);
}

} // namespace pondmark
