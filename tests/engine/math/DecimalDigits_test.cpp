#include "engine/math/DecimalDigits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <gmpxx.h>

#include "engine/math/BigDecimal.h"

namespace engine::decimal {
namespace {

mpz_class TenTo(unsigned long exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
}

std::string Written(const mpz_class& magnitude) {
    std::vector<char> text;
    return std::string(WriteMagnitude(mpz_limbs_read(magnitude.get_mpz_t()), mpz_size(magnitude.get_mpz_t()), text));
}

// Every length from 1 to 400 digits and every seventh to 3,000, with the lengths on either side of
// each split (19 × 2^k digits) and a few far longer, in the shapes that stress a split: random digits, all nines (the
// largest quotient and remainder), a power of ten and its neighbours (a remainder of 0 or one off a
// boundary), a long run of zeros in the middle and trailing zeros (whole halves and pieces of 0).
std::vector<mpz_class> Magnitudes() {
    std::vector<unsigned long> lengths;
    for (unsigned long digits = 1; digits <= 400; ++digits) lengths.push_back(digits);
    for (unsigned long digits = 401; digits <= 3000; digits += 7) lengths.push_back(digits);
    for (unsigned long split = 19; split <= 4864; split *= 2) {
        for (unsigned long digits : {split - 1, split, split + 1}) lengths.push_back(digits);
    }
    // On either side of the length from which GMP's own conversion takes over.
    for (unsigned long digits : {9700ul, 9900ul, 20000ul}) lengths.push_back(digits);
    gmp_randclass random(gmp_randinit_default);
    random.seed(20261228);
    std::vector<mpz_class> magnitudes;
    for (unsigned long digits : lengths) {
        const mpz_class power = TenTo(digits);
        const mpz_class lower = TenTo(digits - 1);
        magnitudes.push_back(lower + random.get_z_range(power - lower));
        magnitudes.push_back(power - 1);
        magnitudes.push_back(lower);
        magnitudes.push_back(lower + 1);
        magnitudes.push_back(power + 1);
        const unsigned long half = digits / 2;
        magnitudes.push_back(7 * lower + random.get_z_range(TenTo(half / 2 + 1)));
        magnitudes.push_back((random.get_z_range(TenTo(digits - half)) + 1) * TenTo(half));
    }
    return magnitudes;
}

TEST(DecimalDigits, MagnitudesOfEveryLengthAndShapeMatchGmp) {
    std::vector<char> text;  // kept across values, as the big decimal's text keeps it
    for (const mpz_class& magnitude : Magnitudes()) {
        const std::string expected = magnitude.get_str();
        const std::string_view written =
            WriteMagnitude(mpz_limbs_read(magnitude.get_mpz_t()), mpz_size(magnitude.get_mpz_t()), text);
        ASSERT_EQ(written, expected) << expected.size() << " digits";
    }
}

TEST(DecimalDigits, SmallMagnitudesAndTheLimbEdges) {
    const mpz_class limb = mpz_class(1) << 64;
    const std::vector<mpz_class> magnitudes = {1, 9, 10, limb - 1, limb, limb + 1, (limb << 128) - 1, limb << 1000};
    for (const mpz_class& magnitude : magnitudes) {
        EXPECT_EQ(Written(magnitude), magnitude.get_str());
    }
}

// The big decimal writes long mantissas through the same conversion: signs, points and the zeros
// of a positive exponent are placed around its digits.
TEST(DecimalDigits, LongBigDecimalTextsKeepSignPointAndZeros) {
    gmp_randclass random(gmp_randinit_default);
    random.seed(17);
    for (unsigned long digits : {40ul, 77ul, 78ul, 1999ul, 2000ul, 2432ul, 2433ul}) {
        const mpz_class magnitude = TenTo(digits - 1) + random.get_z_range(9 * TenTo(digits - 1)) / 10 * 10 + 3;
        const std::string text = magnitude.get_str();
        for (const bool negative : {false, true}) {
            const std::string sign = negative ? "-" : "";
            const mpz_class mantissa = negative ? mpz_class(-magnitude) : magnitude;
            SCOPED_TRACE(sign + text);
            EXPECT_EQ(BigDecimal(mantissa, 0).ToString(), sign + text);
            EXPECT_EQ(BigDecimal(mantissa, 3).ToString(), sign + text + "000");
            EXPECT_EQ(BigDecimal(mantissa, -5).ToString(),
                      sign + text.substr(0, digits - 5) + "." + text.substr(digits - 5));
            std::string kept = "left over";
            BigDecimal(mantissa, 0).ToString(kept);
            EXPECT_EQ(kept, sign + text);
        }
    }
}

}  // namespace
}  // namespace engine::decimal
