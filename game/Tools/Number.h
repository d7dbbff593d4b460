// Short and padded texts of numbers, and rounding, as every screen shows them.
#pragma once

#include <span>
#include <string>

#include "engine/math/BigDecimal.h"

using engine::BigDecimal;

class Number {
public:
    Number() = delete;

    // Below 10,000 the whole integer part; above, three leading digits (truncated) with K, M, B, T
    // and then two-letter suffixes from "aa" (10^15) to "zz"; larger amounts count in "zz".
    // A "-" counts as one of the characters.
    static std::string Numdispose(const BigDecimal& s);
    // num in decimal, padded on the left with "0" to at least digit characters.
    static std::string FixNumber(int num, int digit);
    // num rounded to digit decimals in single precision, a tie going to the even neighbour.
    static float DecimalNumber(float num, int digit);
    // The first of the smallest values; 0 for an empty list.
    static BigDecimal Min(std::span<const BigDecimal> values);
    static double Min(std::span<const double> values);
};
