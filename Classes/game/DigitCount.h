// How many decimal digits the overlays of a game lay out for a number: the
// count-down's and the Buddha reward's targets and the pause menu's scene.
#pragma once

namespace qh {

/// Decimal digits of a count; 0 and anything below it take one.
inline int decimalDigits(int value) {
    int digits = 1;
    for (; value / 10 >= 1; value /= 10) ++digits;
    return digits;
}

} // namespace qh
