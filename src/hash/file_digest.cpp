#include "hash/file_digest.h"

#include <array>
#include <vector>

#include "hash/digest_hex.h"
#include "hash/file_errors.h"
#include "hash/file_stream.h"
#include "hash/streaming.h"
#include "platform/read_only_file.h"

namespace pondmark {
namespace {

constexpr std::int64_t kLargeFileBytes = 1048576;
constexpr std::size_t kLargeFileBuffer = 2097152;
constexpr std::size_t kSmallFileBuffer = 1024;
// The stream hands out 8192-byte chunks; it reads from the system in pieces this large.
constexpr std::size_t kStreamReadAhead = 1048576;

std::string StreamingDigest(const std::filesystem::path& name, HashAlgorithm algorithm) {
    const std::int64_t size = platform::FileSizeByName(name);
    if (size == 0)
        return std::string(kZeroByteFileDigest);
    const std::size_t buffer = size > kLargeFileBytes ? kLargeFileBuffer : kSmallFileBuffer;
    return algorithm == HashAlgorithm::MD5 ? Md5Hex(Md5OfFile(name, buffer)) : Sha1Hex(Sha1OfFile(name, buffer));
}

std::string ObjectDigest(const std::filesystem::path& name, HashAlgorithm algorithm) {
    std::error_code error;
    TFileStream stream(name, error, kStreamReadAhead);
    if (!stream.IsOpen())
        throw StreamOpenErrorOf(name);
    const std::unique_ptr<TDCP_hash> hash = NewHashObject(algorithm);
    std::vector<std::uint8_t> digest(static_cast<std::size_t>(hash->HashSize() / 8));
    hash->Reset();
    hash->FeedStream(stream, stream.Size());
    stream.RequireWholeFileRead();
    hash->Finish(digest);
    if (stream.Size() == 0)
        return std::string(kZeroByteFileDigest);
    return DigestToHex(digest);
}

} // namespace

std::string FileDigestText(const std::filesystem::path& name, HashAlgorithm algorithm) {
    switch (algorithm) {
    case HashAlgorithm::MD5:
    case HashAlgorithm::SHA1:
        return StreamingDigest(name, algorithm);
    case HashAlgorithm::SHA256:
    case HashAlgorithm::SHA512:
        return ObjectDigest(name, algorithm);
    }
    return {};
}

} // namespace pondmark
