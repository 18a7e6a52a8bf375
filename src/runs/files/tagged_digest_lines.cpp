/*
 * Builds the tagged checksum lines of one file, putting the digest of empty input wherever a
 * digest is the zero-byte text.
 */
#include "runs/files/tagged_digest_lines.h"

#include "format/digest_text.h"
#include "hash/file_digest.h"

namespace pondmark {

std::string TaggedDigestLines(const std::vector<TAlgorithmDigest>& digests, std::string_view name, TLineEnd end) {
    // Both sides are compared in upper case, so letter case does not affect the match.
    const std::string zeroByte = UpperCaseAscii(kZeroByteFileDigest);
    std::string lines;
    for (const TAlgorithmDigest& digest : digests) {
        const std::string text =
            UpperCaseAscii(digest.Text) == zeroByte ? DigestOfBytesHex("", digest.Algorithm) : digest.Text;
        lines.append(TaggedDigestLine(kHashAlgorithmTags[static_cast<std::size_t>(digest.Algorithm)], text, name, end))
            .push_back(static_cast<char>(end));
    }
    return lines;
}

} // namespace pondmark
