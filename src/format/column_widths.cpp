/*
 * Shrinks column widths to a total by lowering one cap over the widest. The overload with
 * yieldingFirst applies that cap twice: to the yielding columns alone, then to all.
 */
#include "format/column_widths.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace pondmark {

std::vector<int> CappedColumnWidths(const std::vector<int>& widths, int available, int minimum) {
    if (std::accumulate(widths.begin(), widths.end(), 0LL) <= available)
        return widths;
    std::vector<int> ascending = widths;
    std::sort(ascending.begin(), ascending.end());
    // With the i narrowest columns whole and the others at the cap, the total is
    // narrower + (count - i) * cap; the cap lies at or below the first column that no longer fits.
    long long narrower = 0;
    long long cap = 0;
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        const auto wider = static_cast<long long>(ascending.size() - i);
        // For widths 50, 200 and 300 with 301 available, 50 stays whole and the other two share
        // 251. The cap is 125, rounded down, so the total is 300 and never exceeds the room.
        if (narrower + wider * ascending[i] > available) {
            cap = std::max(0LL, (available - narrower) / wider);
            break;
        }
        narrower += ascending[i];
    }
    // The minimum wins over the room, so the total can still be too wide.
    cap = std::max<long long>(cap, minimum);
    std::vector<int> capped;
    capped.reserve(widths.size());
    for (const int width : widths)
        capped.push_back(static_cast<int>(std::min<long long>(width, cap)));
    return capped;
}

// List each index once, as its width is taken off `others` every time. An index out of range
// throws at the first loop.
std::vector<int> CappedColumnWidths(const std::vector<int>& widths, int available, int minimum,
                                    const std::vector<int>& yieldingFirst) {
    std::vector<int> capped = widths;
    long long others = std::accumulate(widths.begin(), widths.end(), 0LL);
    std::vector<int> yielding;
    for (const int col : yieldingFirst) {
        yielding.push_back(widths.at(static_cast<std::size_t>(col)));
        others -= yielding.back();
    }
    const std::vector<int> cut =
        CappedColumnWidths(yielding, static_cast<int>(std::max(0LL, available - others)), minimum);
    for (std::size_t i = 0; i < yieldingFirst.size(); ++i)
        capped[static_cast<std::size_t>(yieldingFirst[i])] = cut[i];
    return CappedColumnWidths(capped, available, minimum);
}

} // namespace pondmark
