#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "hash/hash_algorithm.h"
#include "hash/stop_flag.h"

namespace pondmark {

inline constexpr std::string_view kZeroByteFileDigest = "Not computed, zero byte file";

// The digest of a file as hexadecimal text: lower case for MD5 and SHA-1, upper case for SHA-256
// and SHA-512; "Not computed, zero byte file" for an empty file; the empty text for an algorithm
// outside 0 to 3. Every failure to open or read the whole file is raised (EInOutError, EOSError,
// EFOpenError), never turned into a digest of part of it. A set `stop` raises EStopped at the
// next read.
std::string FileDigestText(const std::filesystem::path& name, HashAlgorithm algorithm,
                           const TStopFlag* stop = nullptr);

// Whether `name` is something the digest routine reads as a file: it exists and is not a
// folder. Otherwise `why` says what the system found.
bool IsFileToDigest(const std::filesystem::path& name, std::error_code& why);

} // namespace pondmark
