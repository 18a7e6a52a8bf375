#include "hash/file_digest.h"

#include <vector>

#include "hash/digest_hex.h"
#include "hash/file_stream.h"
#include "hash/streaming.h"
#include "platform/file_errors.h"
#include "platform/read_only_file.h"

namespace pondmark {
namespace {

constexpr std::int64_t kLargeFileBytes = 1048576;
constexpr std::size_t kLargeFileBuffer = 2097152;
constexpr std::size_t kSmallFileBuffer = 1024;

std::string StreamingDigest(const std::filesystem::path& name, HashAlgorithm algorithm, const TStopFlag* stop) {
    const std::int64_t size = platform::FileSizeByName(name);
    if (size == 0)
        return std::string(kZeroByteFileDigest);
    const std::size_t buffer = size > kLargeFileBytes ? kLargeFileBuffer : kSmallFileBuffer;
    return algorithm == HashAlgorithm::MD5 ? Md5Hex(Md5OfFile(name, buffer, stop))
                                           : Sha1Hex(Sha1OfFile(name, buffer, stop));
}

std::string ObjectDigest(const std::filesystem::path& name, HashAlgorithm algorithm, const TStopFlag* stop) {
    std::error_code error;
    TFileStream stream(name, error, stop);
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

std::string FileDigestText(const std::filesystem::path& name, HashAlgorithm algorithm, const TStopFlag* stop) {
    switch (algorithm) {
    case HashAlgorithm::MD5:
    case HashAlgorithm::SHA1:
        return StreamingDigest(name, algorithm, stop);
    case HashAlgorithm::SHA256:
    case HashAlgorithm::SHA512:
        return ObjectDigest(name, algorithm, stop);
    }
    return {};
}

bool IsFileToDigest(const std::filesystem::path& name, std::error_code& why) {
    const std::filesystem::file_status status = std::filesystem::status(name, why);
    if (why)
        return false;
    if (std::filesystem::is_directory(status)) {
        why = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    return true;
}

} // namespace pondmark
