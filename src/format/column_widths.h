#pragma once

#include <vector>

namespace pondmark {

// Column widths that fit in `available`: when `widths` add up to more, the widest columns are
// cut to one common width, the largest that lets the total fit, but never below `minimum`;
// columns narrower than that keep their widths.
std::vector<int> CappedColumnWidths(const std::vector<int>& widths, int available, int minimum);

// The same, but the columns of `yieldingFirst` (indexes into `widths`) give up their room
// first, cut alone for as long as that is enough: a page keeps what matters most whole.
std::vector<int> CappedColumnWidths(const std::vector<int>& widths, int available, int minimum,
                                    const std::vector<int>& yieldingFirst);

} // namespace pondmark
