// How many decimal digits a digit label shows for a number: screens shift a
// label left by the digits beyond the first to keep it centred on its place.
#pragma once

namespace qh {

/// Decimal digits of a count; 0 and anything below it take one.
inline int decimalDigits(int value) {
    int digits = 1;
    for (; value / 10 >= 1; value /= 10) ++digits;
    return digits;
}

/// The digits of a count beyond its first.
inline int digitsAfterFirst(int value) { return decimalDigits(value) - 1; }

} // namespace qh
