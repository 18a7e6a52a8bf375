#include "hash/file_digest.h"

#include <vector>

#include "hash/digest_hex.h"
#include "hash/file_stream.h"
#include "hash/read_loop.h"
#include "hash/streaming.h"
#include "platform/file_errors.h"

namespace pondmark {
namespace {

using platform::TFileKind;

constexpr std::int64_t kLargeFileBytes = 1048576;
constexpr std::size_t kLargeFileBuffer = 2097152;
constexpr std::size_t kSmallFileBuffer = 1024;
constexpr std::size_t kStreamChunkBytes = 8192;

void RefuseWhatIsNotRead(const TFileStream& stream, platform::TFileOrigin origin) {
    if (!DigestReads(origin, stream.Facts().Kind))
        throw ENotRegularFile(stream.Name(), stream.Facts().Kind);
}

// An empty regular file shows the zero-byte text in place of the digest of empty input; a pipe
// that delivered nothing has the digest of empty input like any other empty input.
TFileDigest Result(std::string digest, const TFileStream& stream) {
    if (stream.Facts().Kind == TFileKind::Regular && stream.BytesRead() == 0)
        return {std::string(kZeroByteFileDigest), 0, stream.Facts().Identity};
    return {std::move(digest), stream.BytesRead(), stream.Facts().Identity};
}

std::size_t StreamingBufferSize(std::int64_t size) {
    return size > kLargeFileBytes ? kLargeFileBuffer : kSmallFileBuffer;
}

TFileDigest ObjectDigestOfOpenFile(TFileStream& stream, HashAlgorithm algorithm) {
    const std::unique_ptr<TDCP_hash> hash = NewHashObject(algorithm);
    hash->Reset();
    const auto feed = [&](std::span<const std::uint8_t> piece) { hash->Feed(piece.data(), piece.size()); };
    // The bytes fed are those FeedStream's chunks would feed; a file is read in the pieces the
    // MD5 and SHA-1 path reads it in, which cost fewer copies and read ahead.
    if (stream.ReadsToEnd())
        FeedInPieces(stream, kStreamChunkBytes, feed);
    else
        FeedWholeFile(stream, StreamingBufferSize(stream.Size()), feed);
    return Result(hash->FinishHex(), stream);
}

} // namespace

void RaiseOpenError(const platform::TFileLocation& file, HashAlgorithm algorithm, std::error_code error) {
    if (algorithm == HashAlgorithm::MD5)
        throw ReadErrorOf(file.Path(), error);
    if (algorithm == HashAlgorithm::SHA1)
        throw OpenErrorOf(file.Path(), error);
    throw StreamOpenErrorOf(file.Path(), error);
}

TFileDigest FileDigest(const platform::TFileLocation& file, HashAlgorithm algorithm, const TStopFlag* stop) {
    if (!NewHashObject(algorithm))
        return {};
    // The MD5 and SHA-1 path gives an empty file the zero-byte text even when it cannot be
    // opened: what its folder's listing said, or else what the system says once the open failed,
    // decides. An empty file that opens gets the text from its own length.
    const bool emptyNeedsNoOpen = algorithm == HashAlgorithm::MD5 || algorithm == HashAlgorithm::SHA1;
    const std::optional<platform::TFileFacts>& listed = file.ListedFacts();
    if (emptyNeedsNoOpen && listed && platform::IsKnownEmptyFile(*listed))
        return {std::string(kZeroByteFileDigest), 0, listed->Identity};
    std::error_code error;
    TFileStream stream(file, error, stop);
    if (!stream.IsOpen()) {
        std::error_code unknown;
        const std::optional<platform::TFileFacts> facts =
            emptyNeedsNoOpen && !listed ? platform::FileFactsOf(file, unknown) : std::nullopt;
        if (facts && platform::IsKnownEmptyFile(*facts))
            return {std::string(kZeroByteFileDigest), 0, facts->Identity};
        RaiseOpenError(file, algorithm, error);
    }
    return DigestOfOpenFile(stream, algorithm, file.Origin());
}

TFileDigest DigestOfOpenFile(TFileStream& stream, HashAlgorithm algorithm, platform::TFileOrigin origin) {
    RefuseWhatIsNotRead(stream, origin);
    switch (algorithm) {
    case HashAlgorithm::MD5:
        return Result(Md5Hex(Md5OfStream(stream, StreamingBufferSize(stream.Size()))), stream);
    case HashAlgorithm::SHA1:
        return Result(Sha1Hex(Sha1OfStream(stream, StreamingBufferSize(stream.Size()))), stream);
    case HashAlgorithm::SHA256:
    case HashAlgorithm::SHA512:
        return ObjectDigestOfOpenFile(stream, algorithm);
    }
    return {};
}

std::string FileDigestText(const platform::TFileLocation& file, HashAlgorithm algorithm, const TStopFlag* stop) {
    return FileDigest(file, algorithm, stop).Text;
}

bool IsFileToDigest(const std::filesystem::path& name, std::error_code& why) {
    const std::optional<platform::TFileFacts> facts = platform::FileFactsOf(name, why);
    if (!facts)
        return false;
    if (facts->Kind == TFileKind::Directory) {
        why = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    return true;
}

} // namespace pondmark
