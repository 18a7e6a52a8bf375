#include <gtest/gtest.h>

#include "format/term_and_text.h"

namespace pondmark::test {
namespace {

struct Entry {
    std::string_view Term;
    std::string_view Text;
    std::string_view Lines; // in 8 columns from the 10th on, no wider than 20
};

class TermAndTextTest : public testing::TestWithParam<Entry> {};

TEST_P(TermAndTextTest, WrapsTheTextBesideTheTerm) {
    EXPECT_EQ(TermAndText(GetParam().Term, GetParam().Text, 10, 20), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(Entries, TermAndTextTest,
                         testing::Values(Entry{"-a", "one two", "  -a      one two\n"},
                                         // A word that would pass the width begins the next line, under the first.
                                         Entry{"-a", "one two three four", "  -a      one two\n          three four\n"},
                                         // Exactly as wide as the width still fits; blanks between words count once.
                                         Entry{"-a", "abcde   fghi jk", "  -a      abcde fghi\n          jk\n"},
                                         // The term fills its column to the last blank: the text begins below it.
                                         Entry{"--longer", "text", "  --longer\n          text\n"},
                                         Entry{"--long", "text", "  --long  text\n"},
                                         // A word wider than the text's column is not cut.
                                         Entry{"-a", "x abcdefghijklmnop y",
                                               "  -a      x\n          abcdefghijklmnop\n          y\n"}));

} // namespace
} // namespace pondmark::test
