#include "runs/check/list_fields.h"

#include <algorithm>

#include "format/digest_text.h"

namespace pondmark {

std::vector<std::string_view> ListLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::optional<HashAlgorithm> AlgorithmOfLength(std::size_t hexDigits) {
    for (const HashAlgorithm algorithm : kHashAlgorithms)
        if (DigestOfBytesHex("", algorithm).size() == hexDigits)
            return algorithm;
    return std::nullopt;
}

std::optional<std::string> DigestField(std::string_view text, HashAlgorithm algorithm) {
    const bool hex = std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
    if (!hex || text.size() != DigestOfBytesHex("", algorithm).size())
        return std::nullopt;
    return UpperCaseAscii(text);
}

bool HoldsNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

} // namespace pondmark
