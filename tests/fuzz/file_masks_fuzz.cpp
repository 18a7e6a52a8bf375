// File masks against a name. The input is steering bytes, a NUL, then the name (up to a NUL or a
// "/", which no name holds). A mask made from the name - its letters in the other case, some of
// its ASCII characters as "?", runs of them as "*", and "*" put in that takes nothing - matches
// it, alone or among other masks; without a "*", it matches no longer name.
#include "format/ascii_case.h"
#include "fuzz_require.h"
#include "search/file_masks.h"

using namespace pondmark;
using namespace pondmark::fuzz;

namespace {

char OtherCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : LowerAscii(c);
}

std::string MaskOf(std::string_view name, std::string_view steering) {
    std::string mask;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const int step = steering.empty() ? 0 : static_cast<unsigned char>(steering[i % steering.size()]) % 4;
        const bool ascii = static_cast<unsigned char>(name[i]) < 0x80;
        if (step == 1 && ascii) {
            mask += '?';
        } else if (step == 2 && ascii) {
            if (!mask.ends_with('*'))
                mask += '*';
        } else {
            if (step == 3)
                mask += '*';
            mask += OtherCase(name[i]);
        }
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
