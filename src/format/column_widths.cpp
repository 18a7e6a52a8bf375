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
        if (narrower + wider * ascending[i] > available) {
            cap = std::max(0LL, (available - narrower) / wider);
            break;
        }
        narrower += ascending[i];
    }
    cap = std::max<long long>(cap, minimum);
    std::vector<int> capped;
    capped.reserve(widths.size());
    for (const int width : widths)
        capped.push_back(static_cast<int>(std::min<long long>(width, cap)));
    return capped;
}

} // namespace pondmark
