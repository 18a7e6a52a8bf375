/*
 * Checks two pure text functions around verifying a list: one words the counts of a finished
 * check, the other picks the list's name out of the command line. Each has a table of cases run by
 * one parameterized test, and the case's Name becomes part of the test's name, so it must be
 * unique and free of spaces and punctuation.
 */
#include <gtest/gtest.h>

#include "runs/check/list_argument.h"
#include "runs/check/list_verify.h"

namespace pondmark::test {
namespace {

struct TCountsCase {
    const char* Name;
    TVerifyCounts Counts;
    const char* DecimalSeparator;
    const char* Text;
};

class VerifyCountsTextTest : public testing::TestWithParam<TCountsCase> {};

TEST_P(VerifyCountsTextTest, SaysEachCountThereIsWithThousandsGrouped) {
    EXPECT_EQ(VerifyCountsText(GetParam().Counts, GetParam().DecimalSeparator), GetParam().Text);
}

// The arguments stand in the order in which the text names the counts, so a row of numbers in the
// table reads like its expected sentence.
TVerifyCounts Counts(int ok, int failed, int unreadable, int missing, int moved, int added, int malformed,
                     int unchecked) {
    TVerifyCounts counts;
    counts.Ok = ok;
    counts.Failed = failed;
    counts.Unreadable = unreadable;
    counts.Missing = missing;
    counts.Moved = moved;
    counts.New = added;
    counts.Malformed = malformed;
    counts.Unchecked = unchecked;
    return counts;
}

// OK and FAILED are shown even at 0, the other counts only when they are not. "Every" uses 1 to 8
// so that two swapped counts would show. The grouping mark is the opposite of the decimal
// separator: 1234567 gives 1,234,567 with a point and 1.234.567 with a comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyCountsTextTest,
    testing::Values(TCountsCase{"AllWell", Counts(3, 0, 0, 0, 0, 0, 0, 0), ".", "3 OK, 0 FAILED"},
                    TCountsCase{"Audit", Counts(1204, 2, 0, 1, 0, 3, 0, 0), ".",
                                "1,204 OK, 2 FAILED, 1 missing, 3 new"},
                    TCountsCase{"Every", Counts(1, 2, 3, 4, 5, 6, 7, 8), ".",
                                "1 OK, 2 FAILED, 3 unreadable, 4 missing, 5 moved, 6 new, 7 improperly formatted, "
                                "8 not checked"},
                    TCountsCase{"Millions", Counts(1234567, 1000, 0, 0, 0, 0, 0, 999), ".",
                                "1,234,567 OK, 1,000 FAILED, 999 not checked"},
                    TCountsCase{"DecimalComma", Counts(1234567, 0, 0, 0, 0, 0, 0, 0), ",", "1.234.567 OK, 0 FAILED"}),
    [](const testing::TestParamInfo<TCountsCase>& info) { return std::string(info.param.Name); });

struct TArgumentsCase {
    const char* Name;
    std::vector<std::string> Arguments;
    std::optional<std::string> List;
};

class ListArgumentTest : public testing::TestWithParam<TArgumentsCase> {};

TEST_P(ListArgumentTest, TakesTheFirstArgumentThatIsNoOption) {
    EXPECT_EQ(ListArgument(GetParam().Arguments), GetParam().List);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListArgumentTest,
                         testing::Values(TArgumentsCase{"None", {}, std::nullopt},
                                         TArgumentsCase{"One", {"/data/list.sha256"}, "/data/list.sha256"},
                                         TArgumentsCase{"TheFirstOfTwo", {"a.md5", "b.md5"}, "a.md5"},
                                         TArgumentsCase{"AfterAnOption", {"--reverse", "a.md5"}, "a.md5"},
                                         TArgumentsCase{"OptionAlone", {"-x"}, std::nullopt},
                                         TArgumentsCase{"DashNameAfterDashes", {"--", "-list.md5"}, "-list.md5"},
                                         TArgumentsCase{"DashesAlone", {"--"}, std::nullopt}),
                         [](const testing::TestParamInfo<TArgumentsCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
} // namespace pondmark::test
