#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pondmark {

// Wildcard masks matched against a file's name, without regard to case: "*" any run of
// characters, "?" one character, a mask ending in "*.*" as if its ".*" were not there. A mask
// text is split at the separator and its empty pieces dropped; with no mask left, every name
// matches.
class TFileMasks {
public:
    TFileMasks(std::string_view maskText, char separator);

    bool Matches(std::string_view name) const;

private:
    std::vector<std::string> masks_;
};

} // namespace pondmark
