/*
 * Turns an algorithm choice into a hash object, and gives the digest of a byte string or a stream
 * in one call. The byte string is fed to a single object here, while a stream goes through the
 * code that computes several digests from one read.
 */
#include "hash/hash_algorithm.h"

#include <vector>

#include "hash/digest_hex.h"
#include "hash/md5/dcp_md5.h"
#include "hash/one_read_digests.h"
#include "hash/sha1/dcp_sha1.h"
#include "hash/sha256/dcp_sha256.h"
#include "hash/sha512/dcp_sha512.h"

namespace pondmark {

std::unique_ptr<TDCP_hash> NewHashObject(HashAlgorithm algorithm) {
    switch (algorithm) {
    case HashAlgorithm::MD5:
        return std::make_unique<TDCP_md5>();
    case HashAlgorithm::SHA1:
        return std::make_unique<TDCP_sha1>();
    case HashAlgorithm::SHA256:
        return std::make_unique<TDCP_sha256>();
    case HashAlgorithm::SHA512:
        return std::make_unique<TDCP_sha512>();
    }
    // The enumeration can hold any int, so a value such as -1 passes every case and ends here.
    return nullptr;
}

std::string DigestOfBytesHex(std::string_view bytes, HashAlgorithm algorithm) {
    const std::unique_ptr<TDCP_hash> hash = NewHashObject(algorithm);
    if (!hash)
        return {};
    hash->Reset();
    hash->FeedText(bytes);
    return hash->FinishHex();
}

std::string StreamDigestHex(TStream& stream, HashAlgorithm algorithm) {
    // The algorithm converts to a set of one; a value outside 0 to 3 converts to an empty set,
    // whose empty list must not reach front().
    const std::vector<TAlgorithmDigest> digests = StreamDigestsHex(stream, algorithm);
    return digests.empty() ? std::string() : digests.front().Text;
}

} // namespace pondmark
