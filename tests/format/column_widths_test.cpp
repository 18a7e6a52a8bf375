/*
 * Checks how CappedColumnWidths lowers the widest columns to a common cap until the total fits the
 * available room. The first suite treats all columns alike; the second also names columns that are
 * cut before the others. Both compare the whole list of widths, so a narrow column changed by
 * mistake fails too.
 */
#include <gtest/gtest.h>

#include "format/column_widths.h"

namespace pondmark::test {
namespace {

// Minimum is the lowest value of the cap, not of a column: with a minimum of 120, a column of 20
// keeps its 20.
struct WidthsCase {
    const char* Name;
    std::vector<int> Widths;
    int Available;
    int Minimum;
    std::vector<int> Expected;
};

// Googletest finds this overload by argument type and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const WidthsCase& c, std::ostream* out) {
    *out << c.Name;
}

class CappedColumnWidthsTest : public testing::TestWithParam<WidthsCase> {};

TEST_P(CappedColumnWidthsTest, CutsTheWidestToOneWidthSoThatTheTotalFits) {
    const WidthsCase& c = GetParam();
    EXPECT_EQ(CappedColumnWidths(c.Widths, c.Available, c.Minimum), c.Expected);
}

// The minimum wins over the room: (320 - 20) / 3 is 100, yet the three columns get 120 and the
// total of 380 overflows. Rounding down, 501 / 2 gives 250 and leaves one unit unused.
INSTANTIATE_TEST_SUITE_P(
    Widths, CappedColumnWidthsTest,
    testing::Values(
        WidthsCase{"columns that fit keep their widths", {30, 100, 200}, 500, 80, {30, 100, 200}},
        WidthsCase{"exactly the room there is", {30, 100, 370}, 500, 80, {30, 100, 370}},
        // 30 + 100 + 300 + 130 + 80 = 640 leave 320 of 960 for the one wide column.
        WidthsCase{"one wide column takes the room left",
                   {30, 100, 5000, 300, 130, 80},
                   960,
                   80,
                   {30, 100, 320, 300, 130, 80}},
        // 30 + 100 + 130 + 80 = 340 leave 620 of 960 for two columns: 310 each.
        WidthsCase{"two wide columns share it", {30, 100, 5000, 1000, 130, 80}, 960, 80, {30, 100, 310, 310, 130, 80}},
        WidthsCase{"the cap is rounded down", {1000, 1000}, 501, 10, {250, 250}},
        WidthsCase{"never below the minimum", {500, 500, 500, 20}, 320, 120, {120, 120, 120, 20}},
        WidthsCase{"no room at all", {500, 20}, 0, 40, {40, 20}}, WidthsCase{"no columns", {}, 100, 40, {}}));

struct YieldingCase {
    const char* Name;
    std::vector<int> Widths;
    // Indexes into Widths, counted from zero.
    std::vector<int> YieldingFirst;
    int Available;
    std::vector<int> Expected;
};

void PrintTo(const YieldingCase& c, std::ostream* out) {
    *out << c.Name;
}

class YieldingColumnsTest : public testing::TestWithParam<YieldingCase> {};

TEST_P(YieldingColumnsTest, GiveUpTheirRoomBeforeTheOthers) {
    const YieldingCase& c = GetParam();
    EXPECT_EQ(CappedColumnWidths(c.Widths, c.Available, 80, c.YieldingFirst), c.Expected);
}

// In the third case the path falls to 80, the others take 30 + 100 + 130 + 80 = 340, and 700 - 420
// leaves 280 for the digest.
INSTANTIATE_TEST_SUITE_P(
    Widths, YieldingColumnsTest,
    testing::Values(
        // A long path yields to a whole digest: 30 + 100 + 300 + 130 + 80 = 640 leave 320 for it.
        YieldingCase{"the path alone is cut", {30, 100, 5000, 300, 130, 80}, {2}, 960, {30, 100, 320, 300, 130, 80}},
        YieldingCase{"nothing is cut when all fits", {30, 100, 200}, {1}, 500, {30, 100, 200}},
        // The path at its minimum of 80 is not enough: the digest is cut too, to what is left.
        YieldingCase{
            "then the others share what is left", {30, 100, 5000, 900, 130, 80}, {2}, 700, {30, 100, 80, 280, 130, 80}},
        YieldingCase{"no column yields first", {1000, 1000}, {}, 501, {250, 250}}));

} // namespace
} // namespace pondmark::test
