#pragma once

#include <string>
#include <string_view>

namespace pondmark {

// "MATCH!" when the two digest texts are the same, compared exactly; "MIS-MATCH!" otherwise.
std::string CompareTwoHashes(std::string_view digestA, std::string_view digestB);

// The saved result of comparing two files: three lines, each ended by CR LF.
std::string FileComparisonText(std::string_view nameA, std::string_view digestA, std::string_view nameB,
                               std::string_view digestB, std::string_view result);

} // namespace pondmark
