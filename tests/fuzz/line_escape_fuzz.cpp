// Name escaping, for names of any bytes: the escaped name holds no line break and its escapes
// undone give the name back, also as check reads the digest line; undoing escapes, where it
// succeeds on a text without line breaks, gives a name whose escaping is that text.
#include "format/line_escape.h"
#include "fuzz_require.h"
#include "runs/check/digest_list.h"

using namespace pondmark;
using namespace pondmark::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name = TextOf(data, size);
    const std::string escaped = OnOneLine(name);
    Require(escaped.find_first_of("\n\r") == std::string::npos, "an escaped name holds no line break");
    Require(WithoutEscapes(escaped) == name, "escapes undone give the name back");
    Require(NeedsEscaping(name) == (name.find_first_of("\\\n\r") != std::string_view::npos),
            "a name is escaped when it holds a backslash or a line break");

    const std::string line = DigestLine("DA39A3EE5E6B4B0D3255BFEF95601890AFD80709", name);
    Require(line.find_first_of("\n\r") == std::string::npos, "a digest line is one line");
    if (!name.empty() && name.find('\0') == std::string_view::npos) {
        const std::vector<TListLine> read = ReadDigestList(line, std::nullopt);
        Require(read.size() == 1 && read[0].Kind == TListLine::Entry && read[0].Listed.Name == name,
                "check reads the name back from its line");
    }

    if (name.find_first_of("\n\r") == std::string_view::npos)
        if (const std::optional<std::string> plain = WithoutEscapes(name))
            Require(OnOneLine(*plain) == name, "a text of escapes is the escaping of what it spells");
    return 0;
}
