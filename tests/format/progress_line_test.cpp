#include <gtest/gtest.h>

#include "format/progress_line.h"

namespace pondmark::test {
namespace {

using namespace std::chrono_literals;

struct ProgressCase {
    const char* Name;
    TProgressFigures Figures;
    std::string_view DecimalSeparator;
    std::string_view Text;
};

void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.Name;
}

class ProgressLineTextTest : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressLineTextTest, TellsWhatIsDoneOfWhatIsKnownAndHowFastItGoes) {
    EXPECT_EQ(ProgressLineText(GetParam().Figures, GetParam().DecimalSeparator), GetParam().Text);
}

constexpr std::uint64_t KiB = 1024, MiB = 1024 * KiB, GiB = 1024 * MiB;

INSTANTIATE_TEST_SUITE_P(
    Figures, ProgressLineTextTest,
    testing::Values(
        // 256 MiB a second leaves 2 GiB less a byte: 8 seconds, the last of them begun.
        ProgressCase{"AllKnown",
                     {12, 40, GiB + 1, 3 * GiB, 4000ms},
                     ".",
                     "12 of 40 files, 1 GiB of 3 GiB, 256 MiB/s, 0:08 left"},
        ProgressCase{"Hours",
                     {0, 1, MiB, 3724 * MiB, 1000ms},
                     ".",
                     "0 of 1 file, 1024 KiB of 3.64 GiB, 1024 KiB/s, 1:02:03 left"},
        // A disk has no files, and nothing read in no time has no rate yet.
        ProgressCase{"ADiskAtItsStart", {std::nullopt, std::nullopt, 0, 10 * GiB, 0ms}, ".", "0 bytes of 10 GiB"},
        ProgressCase{
            "NothingReadYet", {std::nullopt, std::nullopt, 0, 10 * GiB, 1000ms}, ".", "0 bytes of 10 GiB, 0 bytes/s"},
        // A walk that did not count first: no total, so no time left.
        ProgressCase{"TotalsUnknown", {1, std::nullopt, 3, std::nullopt, 2000ms}, ".", "1 file, 3 bytes, 1 bytes/s"},
        ProgressCase{"AllDone", {40, 40, 3, 3, 1000ms}, ".", "40 of 40 files, 3 bytes of 3 bytes, 3 bytes/s"},
        ProgressCase{"TheUsersSeparator",
                     {std::nullopt, std::nullopt, 3 * GiB / 2, std::nullopt, 1000ms},
                     ",",
                     "1,5 GiB, 1,5 GiB/s"}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return info.param.Name; });

TEST(ProgressLineTest, EachTextIsWrittenOverTheLastFromTheLinesStart) {
    TProgressLine line;
    EXPECT_FALSE(line.Shown());
    EXPECT_EQ(line.Redrawn("1 file, 3 bytes"), "\r1 file, 3 bytes");
    EXPECT_TRUE(line.Shown());
    // Blanks over what the longer text left.
    EXPECT_EQ(line.Redrawn("2 files"), "\r2 files        ");
    EXPECT_EQ(line.Redrawn("10 files, 5 bytes"), "\r10 files, 5 bytes");
}

TEST(ProgressLineTest, ClearedLeavesAnEmptyLineOnceAndThenNothingToWrite) {
    TProgressLine line;
    EXPECT_EQ(line.Cleared(), "");
    line.Redrawn("2 files");
    EXPECT_EQ(line.Cleared(), "\r       \r");
    EXPECT_FALSE(line.Shown());
    EXPECT_EQ(line.Cleared(), "");
}

} // namespace
} // namespace pondmark::test
