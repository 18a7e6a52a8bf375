#include "search/file_masks.h"

#include <algorithm>

#include "format/ascii_case.h"

namespace pondmark {
namespace {

std::string Prepared(std::string_view mask) {
    // "*.*" means every name, also one without a dot.
    if (mask.ends_with("*.*"))
        mask.remove_suffix(2);
    std::string prepared(mask);
    std::transform(prepared.begin(), prepared.end(), prepared.begin(), LowerAscii);
    return prepared;
}

// The bytes of the character that begins at `at`: a well-formed UTF-8 sequence is one character,
// so "?" matches "é"; any other byte is a character of its own. Well formed as Unicode's table
// 3-7 has it: no byte past F4 leads, and after E0, ED, F0 and F4 the second byte's range narrows,
// which leaves out overlong forms, surrogates and what lies past U+10FFFF.
std::size_t CharacterLength(std::string_view name, std::size_t at) {
    const auto lead = static_cast<unsigned char>(name[at]);
    const std::size_t length = lead > 0xF4 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if (length == 1 || length > name.size() - at)
        return 1;
    const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(name[at + i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 1;
    }
    return length;
}

// Wildcard matching that goes back only to the latest "*": once a later "*" has matched, an
// earlier one never needs to take more characters. A "*" takes whole characters, so that a "?"
// after it never starts inside one.
bool MatchesMask(std::string_view mask, std::string_view name) {
    constexpr std::size_t kNoStar = std::string_view::npos;
    std::size_t m = 0;
    std::size_t n = 0;
    std::size_t star = kNoStar;
    std::size_t starTakenUpTo = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            starTakenUpTo = n;
        } else if (m < mask.size() && mask[m] == '?') {
            ++m;
            n += CharacterLength(name, n);
        } else if (m < mask.size() && mask[m] == LowerAscii(name[n])) {
            ++m;
            ++n;
        } else if (star != kNoStar) {
            m = star + 1;
            starTakenUpTo += CharacterLength(name, starTakenUpTo);
            n = starTakenUpTo;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

} // namespace

TFileMasks::TFileMasks(std::string_view maskText, char separator) {
    while (!maskText.empty()) {
        const std::size_t end = std::min(maskText.find(separator), maskText.size());
        if (end > 0)
            masks_.push_back(Prepared(maskText.substr(0, end)));
        maskText.remove_prefix(std::min(end + 1, maskText.size()));
    }
}

bool TFileMasks::Matches(std::string_view name) const {
    if (masks_.empty())
        return true;
    return std::any_of(masks_.begin(), masks_.end(),
                       [name](const std::string& mask) { return MatchesMask(mask, name); });
}

} // namespace pondmark
