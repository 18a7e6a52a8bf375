/*
 * Digests one named file or the standard input with several algorithms, counting the reads, and
 * gives the length of an input where it is known beforehand.
 */
#include "runs/files/named_file_digests.h"

#include "hash/file_digest.h"
#include "hash/file_stream.h"
#include "hash/one_read_digests.h"
#include "hash/read_loop.h"

namespace pondmark {

std::vector<TAlgorithmDigest> NamedFileDigests(const std::string& name, THashAlgorithms algorithms,
                                               TStream& standardInput, TReadCounter& reads,
                                               const std::function<void()>& fed) {
    // Declared out here so that it lasts through either kind of reading; without `fed` it stays
    // empty.
    std::optional<TAfterEachPieceOnThisThread> telling;
    if (fed)
        telling.emplace(fed);
    if (name == kStandardInputName) {
        TCountedStream counted(standardInput, reads);
        return StreamDigestsHex(counted, algorithms);
    }
    // Must stay alive while FileDigests runs, as it counts this thread's reads.
    const TCountReadsOnThisThread counting(reads);
    return FileDigests(name, algorithms).Digests;
}

std::optional<std::uint64_t> KnownLengthOf(const std::string& name) {
    std::error_code unknown;
    const std::optional<platform::TFileFacts> facts =
        name == kStandardInputName ? std::nullopt : platform::FileFactsOf(name, unknown);
    if (!facts || IsReadToEnd(*facts) || facts->Kind == platform::TFileKind::Directory)
        return std::nullopt;
    // A negative size becomes 0; cast as it is, -1 would turn into the largest 64-bit number.
    return static_cast<std::uint64_t>(std::max<std::int64_t>(facts->Size, 0));
}

} // namespace pondmark
