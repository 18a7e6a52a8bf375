#include <gtest/gtest.h>

#include "format/line_escape.h"
#include "platform/path_separator.h"

namespace pondmark::test {
namespace {

struct Line {
    std::string_view Name;
    std::string_view Written;
};

class DigestLineTest : public testing::TestWithParam<Line> {};

TEST_P(DigestLineTest, KeepsEachFileOnOneUnambiguousLine) {
    EXPECT_EQ(DigestLine("AB12", GetParam().Name), GetParam().Written);
}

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

} // namespace
} // namespace pondmark::test
