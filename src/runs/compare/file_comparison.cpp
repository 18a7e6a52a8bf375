/*
 * Turns two digest texts into a verdict and lays out a comparison as text, keeping no state
 * between calls.
 */
#include "runs/compare/file_comparison.h"

namespace pondmark {

std::string CompareTwoHashes(std::string_view digestA, std::string_view digestB) {
    // Letter case counts: "ab" against "AB" gives "MIS-MATCH!", while two empty texts give
    // "MATCH!".
    return digestA == digestB ? "MATCH!" : "MIS-MATCH!";
}

// `result` is written as given, never checked against the digests.
std::string FileComparisonText(std::string_view nameA, std::string_view digestA, std::string_view nameB,
                               std::string_view digestB, std::string_view result) {
    std::string text;
    text.append("File A: ").append(nameA).append(", Hash: ").append(digestA).append("\r\n");
    text.append("File B: ").append(nameB).append(", Hash: ").append(digestB).append("\r\n");
    text.append("Result: ").append(result).append("\r\n");
    return text;
}

} // namespace pondmark
