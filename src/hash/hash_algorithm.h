#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "hash/dcp_hash.h"
#include "hash/stream.h"

namespace pondmark {

// The item index of a page's algorithm choice. Other values may arrive from a choice that has
// none selected; the digest routines give the empty text for them.
enum class HashAlgorithm : int { MD5 = 0, SHA1 = 1, SHA256 = 2, SHA512 = 3 };

// Every algorithm, in item order.
inline constexpr std::array<HashAlgorithm, 4> kHashAlgorithms = {HashAlgorithm::MD5, HashAlgorithm::SHA1,
                                                                 HashAlgorithm::SHA256, HashAlgorithm::SHA512};

// The captions of the algorithm choices, in item order.
inline constexpr std::array<std::string_view, 4> kHashAlgorithmCaptions = {"MD5", "SHA-1", "SHA256", "SHA512"};

// The algorithms as messages name them, in item order.
inline constexpr std::array<std::string_view, 4> kHashAlgorithmNames = {"MD5", "SHA-1", "SHA-256", "SHA-512"};

// The algorithms as tagged digest lines name them ("SHA256 (NAME) = DIGEST"), in item order.
inline constexpr std::array<std::string_view, 4> kHashAlgorithmTags = {"MD5", "SHA1", "SHA256", "SHA512"};

// A fresh hash object for the algorithm; none for a value outside 0 to 3.
std::unique_ptr<TDCP_hash> NewHashObject(HashAlgorithm algorithm);

// The digest of the bytes as upper-case hexadecimal; the empty text for a value outside 0 to 3.
std::string DigestOfBytesHex(std::string_view bytes, HashAlgorithm algorithm);

// The digest of everything the stream delivers up to its end, as upper-case hexadecimal; the
// empty text for a value outside 0 to 3.
std::string StreamDigestHex(TStream& stream, HashAlgorithm algorithm);

} // namespace pondmark
