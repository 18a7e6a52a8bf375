#include "hash/file_digest.h"

#include <algorithm>
#include <vector>

#include "hash/digest_hex.h"
#include "hash/file_stream.h"
#include "hash/one_read_digests.h"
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

// The digests of the hash objects of `algorithms`, from one read of the open file: Text is the
// first one's, and Digests, of several, each one's.
TFileDigest ObjectDigestsOfOpenFile(TFileStream& stream, THashAlgorithms algorithms) {
    TOneReadDigests oneRead(algorithms);
    const auto feed = [&](std::span<const std::uint8_t> piece) { oneRead.Feed(piece); };
    // The bytes fed are those FeedStream's chunks would feed; a file is read in the pieces the
    // MD5 and SHA-1 path reads it in, which cost fewer copies and read ahead. Several digests of
    // a stream take the pieces of any stream's: each is handed to their threads.
    if (stream.ReadsToEnd())
        FeedInPieces(stream, algorithms.Count() > 1 ? kStreamPieceBytes : kStreamChunkBytes, feed);
    else
        FeedWholeFile(stream, StreamingBufferSize(stream.Size()), feed);
    std::vector<TAlgorithmDigest> digests = oneRead.FinishHex();
    for (TAlgorithmDigest& digest : digests)
        digest.Text = Result(std::move(digest.Text), stream).Text;
    TFileDigest result = Result(digests.front().Text, stream);
    if (digests.size() > 1)
        result.Digests = std::move(digests);
    return result;
}

// As the pages show digests, and the zero-byte text.
std::string ShownInUpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool OpensNoEmptyFile(HashAlgorithm algorithm) {
    return algorithm == HashAlgorithm::MD5 || algorithm == HashAlgorithm::SHA1;
}

// Opens the file and hands it to `digest`, with what FileDigest does before: the MD5 and SHA-1
// path gives an empty file the zero-byte text even when it cannot be opened: what its folder's
// listing said, or else what the system says once the open failed, decides. An empty file that
// opens gets the text from its own length. A file that cannot be opened raises as for `raisedAs`.
template <typename Digest>
TFileDigest OpenedAndDigested(const platform::TFileLocation& file, HashAlgorithm raisedAs, bool emptyNeedsNoOpen,
                              const TStopFlag* stop, Digest&& digest) {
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
        RaiseOpenError(file, raisedAs, error);
    }
    return digest(stream);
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
    return OpenedAndDigested(file, algorithm, OpensNoEmptyFile(algorithm), stop,
                             [&](TFileStream& stream) { return DigestOfOpenFile(stream, algorithm, file.Origin()); });
}

TFileDigest FileDigests(const platform::TFileLocation& file, THashAlgorithms algorithms, const TStopFlag* stop) {
    if (algorithms.Empty())
        return {};
    TFileDigest made;
    if (algorithms.Count() == 1) {
        made = FileDigest(file, algorithms.First(), stop);
    } else {
        const std::vector<HashAlgorithm> listed = algorithms.List();
        const bool emptyNeedsNoOpen = std::all_of(listed.begin(), listed.end(), OpensNoEmptyFile);
        made = OpenedAndDigested(file, algorithms.First(), emptyNeedsNoOpen, stop, [&](TFileStream& stream) {
            RefuseWhatIsNotRead(stream, file.Origin());
            return ObjectDigestsOfOpenFile(stream, algorithms);
        });
    }
    // Known empty without an open, or of one algorithm: every digest is the first one's text.
    if (made.Digests.empty())
        for (const HashAlgorithm algorithm : algorithms.List())
            made.Digests.push_back({algorithm, made.Text});
    made.Text = ShownInUpperCase(std::move(made.Text));
    for (TAlgorithmDigest& digest : made.Digests)
        digest.Text = ShownInUpperCase(std::move(digest.Text));
    return made;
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
        return ObjectDigestsOfOpenFile(stream, algorithm);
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
