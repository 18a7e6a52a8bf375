/*
 * Checks how file names are made fit for checksum lines, terminal output and messages. DigestLine
 * and TaggedDigestLine escape a name that would break or blur its line, unless the line ends in a
 * NUL, where the name goes out unchanged. WithControlsEscaped deals with control characters, and
 * ShortenedForMessage limits the length. The tests are mostly tables pairing a name with its
 * expected text.
 */
#include <gtest/gtest.h>

#include "format/line_escape.h"
#include "platform/path_separator.h"

namespace pondmark::test {
namespace {

// Shared by three of the suites below; Written is the whole expected output, not just the name's
// part.
struct Line {
    std::string_view Name;
    std::string_view Written;
};

class DigestLineTest : public testing::TestWithParam<Line> {};

TEST_P(DigestLineTest, KeepsEachFileOnOneUnambiguousLine) {
    EXPECT_EQ(DigestLine("AB12", GetParam().Name), GetParam().Written);
}

// A backslash at the very start tells a reader that the name is escaped, so it appears only when
// something was: two\nlines gets it, the plain name does not. The lone byte 0xe9 is not valid
// UTF-8 and still passes unchanged.
INSTANTIATE_TEST_SUITE_P(Names, DigestLineTest,
                         testing::Values(Line{"plain name.txt", "AB12  plain name.txt"},
                                         Line{"caf\xe9", "AB12  caf\xe9"}, Line{"two\nlines", "\\AB12  two\\nlines"},
                                         // Where it separates folders, a backslash is no escape.
                                         Line{"back\\slash", platform::kPathSeparator == '\\'
                                                                 ? "AB12  back\\slash"
                                                                 : "\\AB12  back\\\\slash"},
                                         Line{"cr\r", "\\AB12  cr\\r"}));

class NulEndedDigestLineTest : public testing::TestWithParam<Line> {};

// Nothing but a NUL ends such a line, and a name holds none.
TEST_P(NulEndedDigestLineTest, WritesTheNameAsItIs) {
    EXPECT_EQ(DigestLine("AB12", GetParam().Name, TLineEnd::Nul), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(Names, NulEndedDigestLineTest,
                         testing::Values(Line{"plain name.txt", "AB12  plain name.txt"},
                                         Line{"two\nlines", "AB12  two\nlines"},
                                         Line{"back\\slash", "AB12  back\\slash"}, Line{"cr\r", "AB12  cr\r"}));

struct TaggedLine {
    std::string_view Name;
    TLineEnd End;
    std::string_view Written;
};

class TaggedDigestLineTest : public testing::TestWithParam<TaggedLine> {};

// As sha256sum --tag writes the same names, escapes and all.
TEST_P(TaggedDigestLineTest, IsTheTaggedLineOfTheStandardTools) {
    EXPECT_EQ(TaggedDigestLine("SHA256", "AB12", GetParam().Name, GetParam().End), GetParam().Written);
}

// The escape mark stands before the algorithm's name, not before the file name. Parentheses and an
// equals sign inside a name are left alone, as in a (b) = c.
INSTANTIATE_TEST_SUITE_P(
    Names, TaggedDigestLineTest,
    testing::Values(TaggedLine{"plain name.txt", TLineEnd::LineBreak, "SHA256 (plain name.txt) = AB12"},
                    TaggedLine{"two\nlines", TLineEnd::LineBreak, "\\SHA256 (two\\nlines) = AB12"},
                    TaggedLine{"back\\slash", TLineEnd::LineBreak,
                               platform::kPathSeparator == '\\' ? "SHA256 (back\\slash) = AB12"
                                                                : "\\SHA256 (back\\\\slash) = AB12"},
                    TaggedLine{"a (b) = c", TLineEnd::LineBreak, "SHA256 (a (b) = c) = AB12"},
                    TaggedLine{"two\nlines", TLineEnd::Nul, "SHA256 (two\nlines) = AB12"},
                    TaggedLine{"back\\slash", TLineEnd::Nul, "SHA256 (back\\slash) = AB12"}));

class ControlsEscapedTest : public testing::TestWithParam<Line> {};

TEST_P(ControlsEscapedTest, LeavesNothingThatATerminalWouldObey) {
    EXPECT_EQ(WithControlsEscaped(GetParam().Name), GetParam().Written);
}

// Line breaks and carriage returns have short escapes; other controls become \x and two small hex
// digits for each byte, so U+009B gives two. The euro sign holds the byte 0x82, which would look
// like a control on its own, so characters must be judged whole. The literal before 2J is split
// because the hex escape would otherwise swallow the 2, and the explicit length 4 keeps the NUL in
// the view.
INSTANTIATE_TEST_SUITE_P(Names, ControlsEscapedTest,
                         testing::Values(Line{"plain name.txt", "plain name.txt"},
                                         Line{"x.iso\x1b[8m", "x.iso\\x1b[8m"}, Line{"a\tb\x7f", "a\\x09b\\x7f"},
                                         Line{"two\nlines", "two\\nlines"}, Line{"cr\r", "cr\\r"},
                                         // U+009B, a control sequence's start; U+00E9 and U+20AC are no controls.
                                         Line{"\xc2\x9b"
                                              "2J",
                                              "\\xc2\\x9b"
                                              "2J"},
                                         Line{"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
                                         Line{std::string_view("nul\0", 4), "nul\\x00"}));

TEST(ShortenedForMessageTest, KeepsTheFirst200Characters) {
    EXPECT_EQ(ShortenedForMessage(std::string(200, 'n')), std::string(200, 'n'));
    EXPECT_EQ(ShortenedForMessage(std::string(201, 'n')), std::string(200, 'n') + "...");
    // Each accented letter takes two bytes, so 201 of them are 402 bytes. The cut comes after 400
    // bytes, which is 200 characters; counting bytes would keep only 100 letters.
    std::string accents;
    for (int i = 0; i < 201; ++i)
        accents += "\xc3\xa9";
    EXPECT_EQ(ShortenedForMessage(accents), accents.substr(0, 400) + "...");
}

} // namespace
} // namespace pondmark::test
