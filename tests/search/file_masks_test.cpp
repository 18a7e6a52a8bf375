#include <gtest/gtest.h>

#include "search/file_masks.h"

namespace pondmark::test {
namespace {

struct MaskCase {
    std::string_view MaskText;
    std::string_view Name;
    bool Matches;
};

void PrintTo(const MaskCase& c, std::ostream* out) {
    *out << '"' << c.MaskText << "\" against \"" << c.Name << '"';
}

class FileMasksTest : public testing::TestWithParam<MaskCase> {};

TEST_P(FileMasksTest, MatchesTheNameOnlyWhenAMaskDoes) {
    EXPECT_EQ(TFileMasks(GetParam().MaskText, ';').Matches(GetParam().Name), GetParam().Matches);
}

constexpr std::string_view kOfficeMasks = "*.doc;*.docx;*.xls;*.xlsx;*.pdf;";

INSTANTIATE_TEST_SUITE_P(
    Masks, FileMasksTest,
    testing::Values(
        // A list of masks, the empty piece after the last separator dropped.
        MaskCase{kOfficeMasks, "Report.PDF", true}, MaskCase{kOfficeMasks, "a.docx", true},
        MaskCase{kOfficeMasks, "a.doc", true}, MaskCase{kOfficeMasks, "a.doc.bak", false},
        MaskCase{kOfficeMasks, "notes.txt", false}, MaskCase{kOfficeMasks, "doc", false},
        MaskCase{kOfficeMasks, ".pdf", true},
        // A space belongs to the mask it stands in.
        MaskCase{"*.doc; *.pdf", "b.pdf", false}, MaskCase{"*.doc; *.pdf", " b.pdf", true},
        MaskCase{"*.doc; *.pdf", "a.doc", true},
        // No mask at all: every name.
        MaskCase{"", "anything", true}, MaskCase{";;", "anything", true},
        // "*.*" is every name, also one without a dot; so is any mask ending in it, past its "*".
        MaskCase{"*.*", "README", true}, MaskCase{"*.*", "a.b", true}, MaskCase{"*.*", ".hidden", true},
        MaskCase{"a*.*", "abc", true}, MaskCase{"a*.*", "abc.txt", true}, MaskCase{"a*.*", "b.txt", false},
        MaskCase{"*.*.*", "a.b", true}, MaskCase{"*.*.*", "ab", false},
        // "?" is exactly one character.
        MaskCase{"?", "a", true}, MaskCase{"?", "ab", false}, MaskCase{"a?c", "abc", true},
        MaskCase{"a?c", "ac", false}, MaskCase{"a?c", "abbc", false}, MaskCase{"??.txt", "ab.txt", true},
        MaskCase{"??.txt", "a.txt", false},
        // A UTF-8 character is one character, however many bytes it takes ("é", "€", a clef).
        MaskCase{"?.txt", "\xC3\xA9.txt", true}, MaskCase{"?.txt", "\xE2\x82\xAC.txt", true},
        MaskCase{"?.txt", "\xF0\x9D\x84\x9E.txt", true}, MaskCase{"??.txt", "\xC3\xA9.txt", false},
        MaskCase{"*??", "\xE2\x82\xAC", false}, MaskCase{"*??", "a\xE2\x82\xAC", true},
        // Going back, "*" takes whole characters too, so "?" never starts inside one.
        MaskCase{"*??a*",
                 "\xE2\x82\xAC"
                 "a\xC3\xA9",
                 false},
        MaskCase{"*??a*",
                 "\xE2\x82\xAC"
                 "ba",
                 true},
        // Bytes that are not UTF-8 are characters of their own.
        MaskCase{"?", "\xFF", true}, MaskCase{"??", "\xC3", false}, MaskCase{"*.bin", "\xFF\xFE.bin", true},
        // Nor are sequences that only look like it: a lead byte past F4, an overlong form, a
        // surrogate, a code point past U+10FFFF. Each of their bytes is a character.
        MaskCase{"???", "\xFF\xB8\xB7", true}, MaskCase{"???", "\xF8\x80\x80", true},
        MaskCase{"???", "\xE0\x80\x80", true}, MaskCase{"???", "\xED\xA0\x80", true},
        MaskCase{"????", "\xF4\x90\x80\x80", true}, MaskCase{"?", "\xED\x9F\xBF", true},
        // "*" takes any run, the empty one too; matching goes back to try longer runs.
        MaskCase{"*", "x", true}, MaskCase{"a*", "a", true}, MaskCase{"*a*b", "xaxb", true},
        MaskCase{"*a*b", "ab", true}, MaskCase{"*a*b", "aab", true}, MaskCase{"*a*b", "abab", true},
        MaskCase{"*a*b", "abba", false}, MaskCase{"*a*b", "ba", false}, MaskCase{"a*b*c", "abxbxc", true},
        MaskCase{"a*b*c", "abxbx", false}, MaskCase{"a*", "a*", true}, MaskCase{"**.txt", "a.txt", true},
        // ASCII letters without regard to case; other bytes as they are ("É" is not "é").
        MaskCase{"*.TXT", "x.txt", true}, MaskCase{"abc", "ABC", true}, MaskCase{"ABC", "abc", true},
        MaskCase{"abc", "abd", false}, MaskCase{"\xC3\xA9.txt", "\xC3\x89.txt", false},
        MaskCase{"\xC3\xA9.txt", "\xC3\xA9.TXT", true},
        // The letters at both ends of A-Z fold, in the mask and in the name ...
        MaskCase{"A.txt", "a.txt", true}, MaskCase{"a.txt", "A.txt", true}, MaskCase{"Z*", "zebra", true},
        MaskCase{"z*", "ZEBRA", true}, MaskCase{"?z", "aZ", true}, MaskCase{"a?Z", "Ama", false},
        // ... and the bytes just outside it do not: '@' and '`' stand before 'A' and 'a', '[' and '{'
        // after 'Z' and 'z', each pair 0x20 apart as the letters are.
        MaskCase{"@", "`", false}, MaskCase{"`", "@", false}, MaskCase{"[", "{", false}, MaskCase{"{", "[", false},
        MaskCase{"x@*", "X`y", false}, MaskCase{"*[1]", "a{1]", false}, MaskCase{"@[`{", "@[`{", true},
        // The whole name must match, not a part of it.
        MaskCase{"a.txt", "a.txt.bak", false}, MaskCase{"a.txt", "xa.txt", false}));

TEST(FileMasksSeparatorTest, SplitsAtTheSeparatorGiven) {
    const TFileMasks masks("*.a|*.b", '|');
    EXPECT_TRUE(masks.Matches("x.a"));
    EXPECT_TRUE(masks.Matches("x.b"));
    EXPECT_FALSE(masks.Matches("x.c"));
    // ';' is then an ordinary character of a mask.
    EXPECT_TRUE(TFileMasks("a;b", '|').Matches("a;b"));
    EXPECT_FALSE(TFileMasks("a;b", '|').Matches("a"));
}

} // namespace
} // namespace pondmark::test
