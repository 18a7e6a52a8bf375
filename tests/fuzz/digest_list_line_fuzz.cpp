// One line of a digest list as check reads it: an entry read from it is well formed, and the line
// the program writes for that entry reads back as the same entry.
#include "format/digest_text.h"
#include "format/line_escape.h"
#include "listed_digest.h"

using namespace pondmark;
using namespace pondmark::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line = TextOf(data, size);
    line = line.substr(0, line.find('\n'));
    const std::vector<TListLine> lines = ReadDigestList(line, std::nullopt);
    Require(lines.size() == (line.empty() ? 0 : 1), "a line is one line of the list");
    if (lines.empty() || lines[0].Kind != TListLine::Entry)
        return 0;
    const TListedDigest& listed = lines[0].Listed;
    RequireWellFormed(listed, std::nullopt);
    const std::string digest = listed.Algorithm ? listed.Digest : UpperCaseAscii(kZeroByteFileDigest);
    const std::vector<TListLine> again = ReadDigestList(DigestLine(digest, listed.Name), std::nullopt);
    Require(again.size() == 1 && again[0].Kind == TListLine::Entry && SameEntry(again[0].Listed, listed),
            "the program's line for an entry reads back as the entry");
    return 0;
}
