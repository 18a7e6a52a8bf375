// File masks against a name. The input is steering bytes, a NUL, then the name (up to a NUL or a
// "/", which no name holds). A mask made from the name - its letters in the other case, some of
// its characters as "?", runs of them as "*", and "*" put in that takes nothing - matches it,
// alone or among other masks; without a "*", it matches no longer name. A character is a
// well-formed UTF-8 sequence as Unicode's table 3-7 lists them, or any other byte alone.
#include "format/ascii_case.h"
#include "fuzz_require.h"
#include "search/file_masks.h"

using namespace pondmark;
using namespace pondmark::fuzz;

namespace {

char OtherCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : LowerAscii(c);
}

// Table 3-7: the lead bytes of each length, with the range their second byte takes.
struct TSequence {
    unsigned char LeadFrom, LeadTo, SecondFrom, SecondTo;
    std::size_t Length;
};
constexpr TSequence kWellFormed[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3},
    {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

std::size_t CharacterAt(std::string_view name, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(name[at + i]); };
    for (const TSequence& sequence : kWellFormed) {
        if (byte(0) < sequence.LeadFrom || byte(0) > sequence.LeadTo || name.size() - at < sequence.Length ||
            byte(1) < sequence.SecondFrom || byte(1) > sequence.SecondTo)
            continue;
        for (std::size_t i = 2; i < sequence.Length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF)
                return 1;
        return sequence.Length;
    }
    return 1;
}

std::string MaskOf(std::string_view name, std::string_view steering) {
    std::string mask;
    for (std::size_t i = 0, at = 0; at < name.size(); ++i) {
        const int step = steering.empty() ? 0 : static_cast<unsigned char>(steering[i % steering.size()]) % 4;
        const std::size_t length = CharacterAt(name, at);
        if (step == 1) {
            mask += '?';
        } else if (step == 2) {
            if (!mask.ends_with('*'))
                mask += '*';
        } else {
            if (step == 3)
                mask += '*';
            for (std::size_t k = at; k < at + length; ++k)
                mask += OtherCase(name[k]);
        }
        at += length;
    }
    return mask;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = TextOf(data, size);
    const std::size_t nul = text.find('\0');
    const std::string_view steering = nul == std::string_view::npos ? std::string_view() : text.substr(0, nul);
    std::string_view name = nul == std::string_view::npos ? text : text.substr(nul + 1);
    name = name.substr(0, std::min(name.find('\0'), name.find('/')));

    const std::string mask = MaskOf(name, steering);
    Require(TFileMasks("", '/').Matches(name), "no mask matches every name");
    Require(TFileMasks(mask, '/').Matches(name), "a mask made from a name matches it");
    // An empty mask is dropped, and leaves the other masks alone.
    if (!mask.empty())
        Require(TFileMasks("nothing.like/" + mask + "/", '/').Matches(name), "a mask among others matches");
    if (!name.empty() && mask.find('*') == std::string::npos)
        Require(!TFileMasks(mask, '/').Matches(std::string(name) + "x"), "a mask without * matches no longer name");
    return 0;
}
