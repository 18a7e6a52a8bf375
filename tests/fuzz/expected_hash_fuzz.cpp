// The --expect value (and the File page's expected value), for each algorithm: "..." checks
// nothing; a value that is well formed matches the digest it spells, in any case and with blanks
// around it, and nothing else; an empty file matches the algorithm's digest of no bytes.
#include "format/digest_text.h"
#include "fuzz_require.h"
#include "hash/file_digest.h"
#include "runs/files/expected_file_hash.h"

using namespace pondmark;
using namespace pondmark::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view expected = TextOf(data, size);
    const std::string spelled = UpperCaseAscii(TrimBlanks(expected));
    for (const HashAlgorithm algorithm : kHashAlgorithms) {
        const bool wellFormed = IsExpectedHashWellFormed(expected, algorithm);
        const std::string digest = UpperCaseAscii(DigestOfBytesHex(expected, algorithm));
        const std::string empty = UpperCaseAscii(DigestOfBytesHex("", algorithm));
        const std::optional<bool> matches = ExpectedFileHashMatches(expected, digest, algorithm);
        if (expected == kNoExpectedHash) {
            Require(wellFormed && !matches, "... checks nothing");
            continue;
        }
        Require(matches.has_value(), "a value other than ... is checked");
        Require(*matches == (spelled == digest), "a value matches the digest it spells");
        if (!wellFormed)
            continue;
        Require(spelled.size() == digest.size(), "a well-formed value has the digest's length");
        Require(ExpectedFileHashMatches(expected, spelled, algorithm) == true, "a value matches what it spells");
        Require(ExpectedFileHashMatches(expected, UpperCaseAscii(kZeroByteFileDigest), algorithm) == (spelled == empty),
                "an empty file matches the digest of no bytes alone");
    }
    return 0;
}
