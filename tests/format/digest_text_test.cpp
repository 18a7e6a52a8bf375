/*
 * Checks the comparison of a computed hash with an expected value as typed, and the two text
 * helpers for upper-casing and trimming, which follow the same rules as that comparison.
 */
#include <gtest/gtest.h>

#include "format/digest_text.h"

namespace pondmark::test {
namespace {

// Matches has three states: an empty optional means there was nothing to compare, which is not the
// same as a mismatch.
struct Expectation {
    std::string_view Expected;
    std::optional<bool> Matches;
};

class ExpectedHashTest : public testing::TestWithParam<Expectation> {};

TEST_P(ExpectedHashTest, ComparesTheUpperCasedTrimmedValue) {
    EXPECT_EQ(ExpectedHashMatches(GetParam().Expected, "A9993E36"), GetParam().Matches) << GetParam().Expected;
}

// Case and outer blanks do not matter, but a blank inside does. The sentinel has to be recognised
// before trimming, or " ..." would count as it too. An empty value is a mismatch, not a missing
// value.
INSTANTIATE_TEST_SUITE_P(Values, ExpectedHashTest,
                         testing::Values(Expectation{"A9993E36", true}, Expectation{"a9993e36", true},
                                         Expectation{"  a9993E36 \r\n", true}, Expectation{"\ta9993e36\t", true},
                                         Expectation{"A9993E37", false}, Expectation{"A999 3E36", false},
                                         Expectation{"", false},
                                         // Exactly three full stops is no expected value at all.
                                         Expectation{"...", std::nullopt},
                                         // Anything else is compared, even nearly the sentinel.
                                         Expectation{" ...", false}, Expectation{"....", false}));

TEST(DigestTextTest, UpperCasesAsciiLettersOnly) {
    // The two UTF-8 bytes of the accented letter must pass through unchanged.
    EXPECT_EQ(UpperCaseAscii("abc-xyz \xc3\xa9"), "ABC-XYZ \xc3\xa9");
}

TEST(DigestTextTest, TrimsControlCharactersAndSpacesAtBothEnds) {
    EXPECT_EQ(TrimBlanks("\x01 \tab c\r\n\x1f"), "ab c");
    EXPECT_EQ(TrimBlanks(" \t "), "");
}

} // namespace
} // namespace pondmark::test
