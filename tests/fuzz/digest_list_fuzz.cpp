// A whole digest list as check reads it, with or without an algorithm named: one line read per
// line of the list, every entry well formed, and the list the program writes of the entries
// reads back as the same entries.
#include "format/digest_text.h"
#include "format/line_escape.h"
#include "listed_digest.h"

using namespace pondmark;
using namespace pondmark::fuzz;

namespace {

std::size_t LineCount(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
           (!text.empty() && !text.ends_with('\n') ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = TextOf(data, size);
    // The algorithm named, or none, follows the input's length, so every seed is read as it is.
    const std::optional<HashAlgorithm> forced = size % 5 < 4 ? std::optional(kHashAlgorithms[size % 5]) : std::nullopt;
    const std::vector<TListLine> lines = ReadDigestList(text, forced);
    if (!text.starts_with("Pondmark v"))
        Require(lines.size() == LineCount(text), "one line read per line of the list");
    std::string written;
    std::vector<TListedDigest> entries;
    for (const TListLine& line : lines) {
        if (line.Kind != TListLine::Entry)
            continue;
        RequireWellFormed(line.Listed, forced);
        entries.push_back(line.Listed);
        const std::string digest = line.Listed.Algorithm ? line.Listed.Digest : UpperCaseAscii(kZeroByteFileDigest);
        written += DigestLine(digest, line.Listed.Name) + "\n";
    }
    const std::vector<TListLine> again = ReadDigestList(written, forced);
    Require(again.size() == entries.size(), "the written list has a line per entry");
    for (std::size_t i = 0; i < again.size(); ++i)
        Require(again[i].Kind == TListLine::Entry && SameEntry(again[i].Listed, entries[i]),
                "the written list reads back as the entries");
    return 0;
}
