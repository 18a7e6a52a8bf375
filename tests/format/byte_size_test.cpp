#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "format/byte_size.h"

namespace pondmark::test {
namespace {

struct SizeText {
    std::uint64_t Count;
    std::string_view Separator;
    std::string_view Text;
};

class FormatByteSizeTest : public testing::TestWithParam<SizeText> {};

TEST_P(FormatByteSizeTest, FormatsInBinaryUnitsWithAtMostTwoDecimals) {
    EXPECT_EQ(FormatByteSize(GetParam().Count, GetParam().Separator), GetParam().Text) << GetParam().Count;
}

constexpr std::uint64_t KiB = 1024, MiB = KiB * 1024, GiB = MiB * 1024, TiB = GiB * 1024;

INSTANTIATE_TEST_SUITE_P(
    Counts, FormatByteSizeTest,
    testing::Values(
        // No obligatory digit: zero leaves only the space and the unit.
        SizeText{0, ".", " bytes"}, SizeText{1, ".", "1 bytes"}, SizeText{1024, ".", "1024 bytes"},
        // Each unit only for counts strictly greater than one of it.
        SizeText{1025, ".", "1 KiB"}, SizeText{MiB, ".", "1024 KiB"}, SizeText{MiB + 1, ".", "1 MiB"},
        SizeText{GiB, ".", "1024 MiB"}, SizeText{GiB + 1, ".", "1 GiB"}, SizeText{TiB, ".", "1024 GiB"},
        SizeText{TiB + 1, ".", "1 TiB"},
        // Rounded to two decimals, half away from zero, trailing zeros dropped.
        SizeText{1536, ".", "1.5 KiB"}, SizeText{1152, ".", "1.13 KiB"}, SizeText{1029, ".", "1 KiB"},
        SizeText{1030, ".", "1.01 KiB"}, SizeText{1034, ".", "1.01 KiB"}, SizeText{MiB - 1, ".", "1024 KiB"},
        SizeText{5 * GiB / 2, ".", "2.5 GiB"}, SizeText{3 * TiB + TiB / 4, ".", "3.25 TiB"},
        SizeText{std::numeric_limits<std::uint64_t>::max(), ".", "16777216 TiB"},
        // The system's decimal separator, whatever its length.
        SizeText{1536, ",", "1,5 KiB"}, SizeText{1152, ",", "1,13 KiB"}, SizeText{1024, ",", "1024 bytes"},
        SizeText{1536, "\xd9\xab",
                 "1\xd9\xab"
                 "5 KiB"}));

} // namespace
} // namespace pondmark::test
