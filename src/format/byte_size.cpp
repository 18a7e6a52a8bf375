#include "format/byte_size.h"

namespace pondmark {
namespace {

struct Unit {
    unsigned Shift;
    std::string_view Name;
};

constexpr Unit kUnits[] = {{40, " TiB"}, {30, " GiB"}, {20, " MiB"}, {10, " KiB"}, {0, " bytes"}};

// Formats count / 2^shift with the pattern "#.##": rounded half away from zero to two decimals,
// trailing decimal zeros dropped, no digit before the separator when the integer part is zero.
// The quotient is exact in binary, so integer arithmetic rounds it exactly.
std::string FormatQuotient(std::uint64_t count, unsigned shift, std::string_view decimalSeparator) {
    std::uint64_t whole = count >> shift;
    std::uint64_t hundredths = 0;
    if (shift > 0) {
        const std::uint64_t rest = count & ((std::uint64_t(1) << shift) - 1);
        hundredths = (rest * 100 + (std::uint64_t(1) << (shift - 1))) >> shift;
        if (hundredths == 100) {
            ++whole;
            hundredths = 0;
        }
    }
    std::string text = whole == 0 ? std::string() : std::to_string(whole);
    if (hundredths != 0) {
        text += decimalSeparator;
        text += static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0)
            text += static_cast<char>('0' + hundredths % 10);
    }
    return text;
}

} // namespace

std::string FormatByteSize(std::uint64_t count, std::string_view decimalSeparator) {
    for (const Unit& unit : kUnits)
        if (unit.Shift == 0 || count > (std::uint64_t(1) << unit.Shift))
            return FormatQuotient(count, unit.Shift, decimalSeparator) + std::string(unit.Name);
    return {};
}

} // namespace pondmark
