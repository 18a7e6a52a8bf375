/*
 * Checks how text is divided into lines and written with CRLF breaks, and the records that pair
 * each line with its digest. A line feed, alone or after a carriage return, is the only line
 * break.
 */
#include <gtest/gtest.h>

#include "format/line_digests.h"
#include "format/memo_text.h"

namespace pondmark::test {
namespace {

struct Breaks {
    std::string_view Text;
    std::string_view Bytes;
};

class WithCrLfLineBreaksTest : public testing::TestWithParam<Breaks> {};

TEST_P(WithCrLfLineBreaksTest, GivesEveryLineBreakAsCrLf) {
    EXPECT_EQ(WithCrLfLineBreaks(GetParam().Text), GetParam().Bytes);
}

// An existing CRLF is not doubled, and a carriage return on its own is left as it is.
INSTANTIATE_TEST_SUITE_P(Texts, WithCrLfLineBreaksTest,
                         testing::Values(Breaks{"a\nb", "a\r\nb"}, Breaks{"a\r\nb", "a\r\nb"},
                                         Breaks{"\n\n", "\r\n\r\n"}, Breaks{"a\n", "a\r\n"}, Breaks{"", ""},
                                         Breaks{"a\rb", "a\rb"}));

struct Lines {
    std::string_view Text;
    std::vector<std::string_view> Lines;
};

class TextLinesTest : public testing::TestWithParam<Lines> {};

TEST_P(TextLinesTest, SplitsAtLineBreaksOnly) {
    EXPECT_EQ(TextLines(GetParam().Text), GetParam().Lines);
}

// A break ends a line rather than starting another: "a\n" is one line, "a\n\n" is two, and the
// empty text has none.
INSTANTIATE_TEST_SUITE_P(Texts, TextLinesTest,
                         testing::Values(Lines{"", {}}, Lines{"abc", {"abc"}}, Lines{"a\n\nb", {"a", "", "b"}},
                                         Lines{"a\r\nb\r\n", {"a", "b"}}, Lines{"a\n", {"a"}}, Lines{"\n", {""}},
                                         Lines{"a\n\n", {"a", ""}}));

TEST(LineDigestRecordsTest, WritesEachLineACommaAndItsTrimmedDigest) {
    // Stands in for a hash. The blanks around its result are there to be trimmed off.
    const auto digest = [](std::string_view line) {
        return line.empty() ? std::string() : " <" + std::string(line) + "> ";
    };
    // The line's own comma is not quoted, and an empty line still gets its record, a lone comma.
    EXPECT_EQ(LineDigestRecords("a,b\n\nc", digest), "a,b,<a,b>\r\n,\r\nc,<c>\r\n");
    EXPECT_EQ(LineDigestRecords("", digest), "");
}

} // namespace
} // namespace pondmark::test
