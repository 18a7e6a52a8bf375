#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hash/file_kinds.h"
#include "hash/hash_algorithm.h"
#include "hash/hash_algorithms.h"
#include "hash/stop_flag.h"
#include "platform/file_facts.h"
#include "platform/file_identity.h"
#include "platform/file_location.h"

namespace pondmark {

inline constexpr std::string_view kZeroByteFileDigest = "Not computed, zero byte file";

struct TFileDigest {
    // As FileDigestText gives it.
    std::string Text;
    // How many bytes the digest covers.
    std::uint64_t Bytes = 0;
    // The file digested, as the system knows it once opened; unknown for a digest of no file.
    platform::FileIdentity File;
    // Of FileDigests: each algorithm's digest, in item order; Text is then the first one's.
    std::vector<TAlgorithmDigest> Digests{};
};

// The digest of a file as hexadecimal text: lower case for MD5 and SHA-1, upper case for SHA-256
// and SHA-512; "Not computed, zero byte file" for an empty regular file; the empty text for an
// algorithm outside 0 to 3. Every failure to open or read the whole file is raised (EInOutError,
// EOSError, EFOpenError), never turned into a digest of part of it; so is a file that changes
// while it is read. What is read besides regular files follows from who chose the file (its
// location's origin, see DigestReads); any other file is refused once open, before a byte is read
// or waited for (ENotRegularFile). A pipe is read to its end. A set `stop` raises EStopped at the
// next read.
TFileDigest FileDigest(const platform::TFileLocation& file, HashAlgorithm algorithm, const TStopFlag* stop = nullptr);
std::string FileDigestText(const platform::TFileLocation& file, HashAlgorithm algorithm,
                           const TStopFlag* stop = nullptr);

// The digests of several algorithms from one read of the file, with FileDigest's checks, refusals
// and texts, all in upper case as the pages show them; what cannot be opened raises as for the
// first algorithm. An empty file is not opened when no algorithm's path would open it. One
// algorithm is FileDigest's digest.
TFileDigest FileDigests(const platform::TFileLocation& file, THashAlgorithms algorithms,
                        const TStopFlag* stop = nullptr);

// FileDigest's second half: the digest of a file opened already, read from where it stands, with
// the same checks and texts; `origin` chose it.
class TFileStream;
TFileDigest DigestOfOpenFile(TFileStream& stream, HashAlgorithm algorithm,
                             platform::TFileOrigin origin = platform::TFileOrigin::Named);

// Raises what FileDigest raises for a file of `algorithm` that could not be opened: each
// algorithm's path tells it in its own way.
[[noreturn]] void RaiseOpenError(const platform::TFileLocation& file, HashAlgorithm algorithm, std::error_code error);

// Whether `name` is something the digest routine reads as a file: it exists and is not a
// folder. Otherwise `why` says what the system found.
bool IsFileToDigest(const std::filesystem::path& name, std::error_code& why);

} // namespace pondmark
