/*
 * Checks a decimal number made of an integer mantissa of arbitrary length and a power-of-ten
 * exponent, covering text, conversions, arithmetic, powers, copying and JSON. Most tests walk a
 * table of cases with literal results; the fixture's tests instead turn operands and results into
 * GMP rationals and demand exact equality. One rule runs through the arithmetic: a result is in
 * normal form, with no trailing zero in the mantissa and exponent 0 for zero. The random tests
 * draw from seeded generators, so the order of the draws decides which values are tested.
 */
#include "engine/math/BigDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/Json.h"

namespace engine {
namespace {

// Reads a literal for the test tables. Text that cannot be read records a failure and gives zero,
// so the calling test goes on. A fatal assertion is not possible here because it would have to
// return without a value.
BigDecimal Decimal(std::string_view text) {
    std::optional<BigDecimal> value = BigDecimal::TryParse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(BigDecimal());
}

// "1" followed by `zeros` zeros.
std::string PowerOfTenText(std::size_t zeros) { return "1" + std::string(zeros, '0'); }

// Gives the exact integer power, which a double could not hold for cases such as 5^76.
mpz_class Power(unsigned long base, unsigned long exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), base, exponent);
    return power;
}

// Each value has one representation under this rule: 1000 is mantissa 1 with exponent 3, never 10
// with exponent 2. Zero needs its own branch because 0 is divisible by 10 and would fail the
// second check.
void ExpectNormalForm(const BigDecimal& value) {
    if (value.IsZero()) {
        EXPECT_EQ(value.exponent(), 0);
    } else {
        EXPECT_EQ(mpz_divisible_ui_p(value.mantissa().get_mpz_t(), 10), 0)
            << "mantissa " << value.mantissa().get_str() << " ends in 0";
    }
}

TEST(BigDecimal, TextFormPlacesThePointByTheExponent) {
    struct Case {
        BigDecimal value;
        std::string text;
    };
    // The text drops the fraction of a magnitude below 0.1: 5 × 10^-2 and 125 × 10^-4 both print
    // as "0", while 125 × 10^-3 prints in full. The sign survives the drop, so -0.05 prints as
    // "-0". Such text does not read back as the value it came from.
    const Case cases[] = {
        {BigDecimal(0), "0"},
        {BigDecimal(10, 3), "10000"},
        {BigDecimal(125, -1), "12.5"},
        {BigDecimal(125, -3), "0.125"},
        {BigDecimal(5, -2), "0"},
        {BigDecimal(125, -4), "0"},
        {BigDecimal(-125, -1), "-12.5"},
        {BigDecimal(-5, -2), "-0"},
        {BigDecimal(-7, 2), "-700"},
        {BigDecimal(mpz_class("123456789012345678901234567890"), -5), "1234567890123456789012345.6789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

TEST(BigDecimal, ReadsPlainDecimalText) {
    struct Case {
        std::string_view text;
        std::string written;
        std::int32_t exponent;
    };
    // Either side of the point may be empty, but not both. Trailing zeros move into the exponent:
    // "1000" becomes 1 × 10^3, and the 30-digit text, which ends in one zero, gets exponent 1.
    // "-0" loses its sign on reading.
    const Case cases[] = {
        {"12.50", "12.5", -1},
        {"007", "7", 0},
        {"1000", "1000", 3},
        {"-0.125", "-0.125", -3},
        {"0.000", "0", 0},
        {"-0", "0", 0},
        {"5.", "5", 0},
        {".5", "0.5", -1},
        {"123456789012345678901234567890", "123456789012345678901234567890", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BigDecimal value = Decimal(c.text);
        EXPECT_EQ(value.ToString(), c.written);
        EXPECT_EQ(value.exponent(), c.exponent);
    }
}

TEST(BigDecimal, RejectsAnyOtherTextAndParseGivesZero) {
    const std::string_view rejected[] = {"", "-", ".", "-.", "1.2.3", "1e5", "+1", " 1", "1 ", "1,000", "--1", "0x10",
                                         "abc", "1-"};
    for (std::string_view text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(BigDecimal::TryParse(text).has_value());
        // Parse returns the same zero for unreadable text as for "0", so a caller that has to tell
        // them apart needs TryParse.
        EXPECT_EQ(BigDecimal::Parse(text), BigDecimal(0));
    }
}

TEST(BigDecimal, ConvertsDoublesAtTheFirstWholeScale) {
    struct Case {
        double value;
        std::string text;
    };
    // The double is scaled by growing powers of ten until the product is whole: 0.5 × 10 = 5 gives
    // mantissa 5 and exponent -1. For 1/3 that happens at 10^16, where the product rounds to the
    // whole double 3333333333333333, hence 16 digits. The widened 0.1f needs 17 decimals, because
    // widening keeps the float's error.
    const Case cases[] = {
        {0.5, "0.5"},
        {0.1, "0.1"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {-2.75, "-2.75"},
        {123.0, "123"},
        {1e20, "100000000000000000000"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-0.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BigDecimal(c.value).ToString(), c.text);
    }
    EXPECT_EQ(BigDecimal(0.5).mantissa(), 5);
    EXPECT_EQ(BigDecimal(0.5).exponent(), -1);
    EXPECT_EQ(BigDecimal(0.1f), BigDecimal(static_cast<double>(0.1f)));
}

TEST(BigDecimal, NonFiniteDoublesGiveZero) {
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(BigDecimal(value).IsZero());
    }
}

TEST(BigDecimal, TinyDoublesAreCutOffAtTheLastFiniteScale) {
    // These never become whole before 10^k overflows.
    const BigDecimal small(3.3e-300);
    EXPECT_LE(small.exponent(), -300);
    // Compares the ratio, since the difference of two numbers near 10^-300 would pass any usable
    // tolerance. Scaling by at most 10^308 leaves about nine whole digits of 3.3e-300, hence the
    // loose 1e-6.
    EXPECT_NEAR(static_cast<double>(small) / 3.3e-300, 1.0, 1e-6);
    // Even 10^308 lifts 1e-320 only to about 10^-12, so no whole digit remains after the cut.
    EXPECT_TRUE(BigDecimal(1e-320).IsZero());
    EXPECT_TRUE(BigDecimal(std::numeric_limits<double>::denorm_min()).IsZero());
}

TEST(BigDecimal, IntegersConvertExactly) {
    // The magnitude of this value is one more than the largest long long, so negating it in that
    // type would overflow.
    EXPECT_EQ(BigDecimal(std::numeric_limits<long long>::min()).ToString(), "-9223372036854775808");
    // The expected text assumes a 64-bit unsigned long.
    EXPECT_EQ(BigDecimal(std::numeric_limits<unsigned long>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(BigDecimal(-2000).mantissa(), -2);
    EXPECT_EQ(BigDecimal(-2000).exponent(), 3);
}

TEST(BigDecimal, DivisionKeepsFiveDigitsAndTruncates) {
    struct Case {
        BigDecimal dividend;
        BigDecimal divisor;
        std::string quotient;
    };
    // The quotients follow from scaling the dividend's mantissa to five digits more than the
    // divisor's, then dividing with truncation. For 2 / 3 that is 200000 / 3 = 66666 with exponent
    // -5. A dividend that is already long enough is not scaled: 1234567 / 7 stays a whole division
    // and gives 176366 with no decimals. Truncation goes toward zero, so both signs give the same
    // digits.
    const Case cases[] = {
        {2, 3, "0.66666"},
        {1, 3, "0.33333"},
        {100000, 3, "33333"},
        // The dividend's mantissa is 1, so only 5 digits are computed.
        {1000000, 7, "142850"},
        {1234567, 7, "176366"},
        {-2, 3, "-0.66666"},
        {2, -3, "-0.66666"},
        {Decimal("0.5"), Decimal("0.25"), "2"},
        {Decimal("12345678901234567890"), 3, "4115226300411522630"},
        {1, Decimal("123456789012345678901234567890"), "0"},
        {0, 7, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dividend.ToString() + " / " + c.divisor.ToString());
        const BigDecimal quotient = c.dividend / c.divisor;
        EXPECT_EQ(quotient.ToString(), c.quotient);
        ExpectNormalForm(quotient);
    }
    // 10^33 / 12345678901234567890123456789 = 81000.0007..., then normalized.
    EXPECT_EQ((1 / Decimal("123456789012345678901234567890")).mantissa(), 81);
    // The scale is 10^33 and the divisor carries an exponent of 1, so the raw quotient 81000 has
    // exponent -34. Removing its three zeros gives 81 with exponent -31.
    EXPECT_EQ((1 / Decimal("123456789012345678901234567890")).exponent(), -31);
    BigDecimal halved = 7;
    halved /= 2;
    EXPECT_EQ(halved, Decimal("3.5"));
}

// GMP's own integer division traps on a zero divisor, so the operator has to answer this case
// before it divides. Zero divided by zero takes the same answer.
TEST(BigDecimal, DivisionByZeroGivesZero) {
    EXPECT_TRUE((BigDecimal(5) / 0).IsZero());
    EXPECT_TRUE((BigDecimal(0) / 0).IsZero());
}

TEST(BigDecimal, ConvertsToIntegersTruncatingTowardZero) {
    struct Case {
        std::string_view text;
        int value;
    };
    // The last case has exponent -26: 10^26 does not fit 64 bits, so its truncation to 0 cannot
    // rely on a 64-bit power of ten. -2147483648 must pass unsaturated, although its magnitude is
    // above the largest int.
    const Case cases[] = {
        {"0.999", 0}, {"0.5", 0}, {"-0.5", 0}, {"-1.5", -1}, {"1.5", 1}, {"12345.678", 12345},
        {"1000", 1000}, {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
        // Past the int range the result saturates.
        {"2147483648", 2147483647}, {"-2147483649.5", std::numeric_limits<int>::min()},
        {"100000000000000000000000", 2147483647},
        {"0.00000000000000000000000001", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(static_cast<int>(Decimal(c.text)), c.value);
    }
    // Dropping the fraction first leaves exactly the lowest long long, so the value counts as in
    // range. The next line is one past the top and saturates.
    EXPECT_EQ(static_cast<long long>(Decimal("-9223372036854775808.9")), std::numeric_limits<long long>::min());
    EXPECT_EQ(static_cast<long long>(Decimal("9223372036854775808")), std::numeric_limits<long long>::max());
    EXPECT_EQ(static_cast<long>(Decimal("-99999999999999999999.5")), std::numeric_limits<long>::min());
}

TEST(BigDecimal, ConvertsToDoubleByMantissaTimesPowerOfTen) {
    // 3 × 10^-1 in double arithmetic, not the double nearest 0.3.
    EXPECT_EQ(static_cast<double>(Decimal("0.3")), 3.0 * std::pow(10.0, -1));
    EXPECT_EQ(static_cast<double>(Decimal("0.5")), 0.5);
    EXPECT_EQ(static_cast<double>(Decimal("-12500")), -12500.0);
    EXPECT_EQ(static_cast<float>(Decimal("0.1")), 0.1f);
    // A mantissa past 2^64 is rounded to the nearest double, ties to even.
    EXPECT_EQ(static_cast<double>(Decimal("36893488147419103233")), 36893488147419103232.0);
    // 2^200 + 1 needs 201 bits; the lowest one lies far below a double's 53 and is rounded away.
    EXPECT_EQ(static_cast<double>(BigDecimal(mpz_class(1) << 200, 0) + 1), std::ldexp(1.0, 200));
    // Doubles just above 2^65 are 2^13 = 8192 apart, so adding 4096 lands midway between two of
    // them. The tie goes to the even neighbour, 2^65 itself. One more unit breaks the tie upward,
    // which shows that the low bits are still looked at and not simply cut off.
    const mpz_class halfwayAbove2To65 = (mpz_class(1) << 65) + 4096;
    EXPECT_EQ(static_cast<double>(BigDecimal(halfwayAbove2To65, 0)), std::ldexp(1.0, 65));
    EXPECT_EQ(static_cast<double>(BigDecimal(halfwayAbove2To65 + 1, 0)), std::ldexp(1.0, 65) + std::ldexp(1.0, 13));
    // 2^53 + 1 lies midway between 2^53 and 2^53 + 2 and rounds down to the even one. The next
    // case, 2^53 + 3, is also a tie but rounds up, so plain truncation would fail it.
    EXPECT_EQ(static_cast<double>(Decimal("9007199254740993")), 9007199254740992.0);
    EXPECT_EQ(static_cast<double>(Decimal("9007199254740995")), 9007199254740996.0);
    EXPECT_TRUE(std::isinf(static_cast<double>(BigDecimal(1, 400))));
}

TEST(BigDecimal, ConvertsToDoubleWhereMantissaOrPowerAloneLeavesTheRange) {
    // The mantissa, about 10^400, is infinite as a double by itself, although the value is only
    // about 10^100. Adding 7 keeps the zeros from being moved into the exponent, which would make
    // the case easy.
    const BigDecimal longMantissa(mpz_class(PowerOfTenText(400)) + 7, -300);
    EXPECT_NEAR(static_cast<double>(longMantissa) / 1e100, 1.0, 1e-12);
    // Here the mantissa fits a double, but 10^-330 alone would underflow to zero; the product,
    // about 10^-30, must survive.
    EXPECT_NEAR(static_cast<double>(BigDecimal(mpz_class(PowerOfTenText(300)) + 7, -330)) / 1e-30, 1.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(-longMantissa) / -1e100, 1.0, 1e-12);
    EXPECT_EQ(static_cast<double>(BigDecimal(1, -400)), 0.0);
}

TEST(BigDecimal, PowStepsByAHundred) {
    EXPECT_EQ(BigDecimal::Pow(2, 10), BigDecimal(1024));
    EXPECT_EQ(BigDecimal::Pow(2, -3), Decimal("0.125"));
    EXPECT_EQ(BigDecimal::Pow(7, 0), BigDecimal(1));
    // 2^100 is exact in a double, so three steps give 2^300 exactly.
    EXPECT_EQ(BigDecimal::Pow(2, 300), BigDecimal(mpz_class(1) << 300, 0));
    // 250.5 splits into 100, 100 and 50.5. Each factor is rounded once by std::pow and the factors
    // are then multiplied exactly, so changing the split changes the last digits of the result.
    EXPECT_EQ(BigDecimal::Pow(1.15, 250.5), BigDecimal(std::pow(1.15, 100)) * BigDecimal(std::pow(1.15, 100)) *
                                                BigDecimal(std::pow(1.15, 50.5)));
    EXPECT_EQ(BigDecimal::Pow(1.15, -150), BigDecimal(std::pow(1.15, -100)) * BigDecimal(std::pow(1.15, -50)));
    EXPECT_EQ(BigDecimal::Pow(1.15, 2.5), BigDecimal(std::pow(1.15, 2.5)));
}

// The power as its definition reads: one step of 100 after another while more than a step is left.
BigDecimal StepByStep(double basis, double exponent) {
    BigDecimal result = 1;
    const double step = exponent < 0 ? -100.0 : 100.0;
    // The comparison is strict, so an exponent of 200 takes one step here and leaves the last 100
    // for the final factor, rather than two steps and a factor of basis^0.
    for (; std::fabs(exponent) > 100.0; exponent -= step) result *= BigDecimal(std::pow(basis, step));
    return result * BigDecimal(std::pow(basis, exponent));
}

TEST(BigDecimal, PowByWholeStepsIsExactlyThePowerStepByStep) {
    // 300.00000000000006 stays just above 100 after two steps, so it takes a third and leaves a
    // tiny remainder, while an exact 300 would stop after two. With basis -1.5, the exponents 1001
    // and 1000 check the sign: ten steps and a factor of -1.5 against nine steps and a final 100.
    const std::vector<std::pair<double, double>> cases = {
        {1.15, 1234},  {1.15, -1234}, {3, 2500},   {20, 777.25}, {1.15, 300.00000000000006},
        {0.97, 5000},  {-1.5, 1001},  {-1.5, 1000}, {1.15, 200},  {1.15, -200.5},
    };
    for (const auto& [basis, exponent] : cases) {
        EXPECT_EQ(BigDecimal::Pow(basis, exponent), StepByStep(basis, exponent)) << basis << "^" << exponent;
    }
}

// Exponents a damaged save can hold: each ends at once with a bounded number of the right sign
// and direction, never below what a smaller exponent gives.
TEST(BigDecimal, PowOfAHugeOrVeryNegativeExponentEndsWithABoundedNumber) {
    // Held as doubles, so adding 1 to the lower bound further down is exact and stays in range.
    constexpr double int32Min = std::numeric_limits<std::int32_t>::min();
    constexpr double int32Max = std::numeric_limits<std::int32_t>::max();
    const BigDecimal growing = BigDecimal::Pow(1.15, 5000);
    const BigDecimal shrinking = BigDecimal::Pow(1.15, -5000);
    for (const double exponent : {int32Max, 1e18, 1e300}) {
        SCOPED_TRACE(exponent);
        const BigDecimal power = BigDecimal::Pow(1.15, exponent);
        EXPECT_GT(power, growing);
        // Limits the mantissa to 200000 decimal digits. The true power for these exponents would
        // need far more, so the computation has to stop early and still beat the result for
        // exponent 5000.
        EXPECT_LE(mpz_sizeinbase(power.mantissa().get_mpz_t(), 10), 200000u);
        EXPECT_GT(BigDecimal::Pow(3, exponent), BigDecimal::Pow(3, 5000));
        EXPECT_EQ(BigDecimal::Pow(1, exponent), BigDecimal(1));
        // The upper bound is odd, so the basis -1 must come out as -1.
        EXPECT_EQ(BigDecimal::Pow(-1, int32Max), BigDecimal(-1));
    }
    for (const double exponent : {int32Min, -1e18, -1e300}) {
        SCOPED_TRACE(exponent);
        const BigDecimal power = BigDecimal::Pow(1.15, exponent);
        EXPECT_GT(power, BigDecimal(0));
        EXPECT_LT(power, shrinking);
        EXPECT_LE(mpz_sizeinbase(power.mantissa().get_mpz_t(), 10), 200000u);
        // Negating the exponent makes it positive, so this asks for zero to a huge positive power.
        EXPECT_EQ(BigDecimal::Pow(0, -exponent), BigDecimal(0));
    }
    // An odd exponent keeps a negative basis negative, however far it is cut.
    EXPECT_LT(BigDecimal::Pow(-1.5, int32Min + 1).sign(), 0);
    EXPECT_GT(BigDecimal::Pow(-1.5, int32Min).sign(), 0);
}

TEST(BigDecimal, PowSplitsAStepThatOverflowsADouble) {
    // The result is 10^360, beyond a double's range of about 1.8 × 10^308, although the exponent
    // is below one full step. A single std::pow would give infinity, which converts to zero. The
    // bounds are a factor of ten to each side, leaving room for rounding.
    const BigDecimal huge = BigDecimal::Pow(1e4, 90);
    EXPECT_GT(huge, Decimal(PowerOfTenText(359)));
    EXPECT_LT(huge, Decimal(PowerOfTenText(361)));
    // The exact power is -10^404: the sign comes from the odd exponent and must survive the
    // splitting.
    EXPECT_LT(BigDecimal::Pow(-1e4, 101), Decimal("-" + PowerOfTenText(403)));
    EXPECT_GT(BigDecimal::Pow(1e4, 250), Decimal(PowerOfTenText(999)));
}

TEST(BigDecimal, PowOfNonFiniteArgumentsEnds) {
    // Taking 100 from infinity leaves infinity, so a plain stepping loop would never finish. Both
    // infinite cases and both NaN cases give zero, whatever limit the power would have.
    EXPECT_TRUE(BigDecimal::Pow(2, std::numeric_limits<double>::infinity()).IsZero());
    EXPECT_TRUE(BigDecimal::Pow(0.5, std::numeric_limits<double>::infinity()).IsZero());
    EXPECT_TRUE(BigDecimal::Pow(std::numeric_limits<double>::quiet_NaN(), 200).IsZero());
    EXPECT_TRUE(BigDecimal::Pow(2, std::numeric_limits<double>::quiet_NaN()).IsZero());
}

TEST(BigDecimal, IncrementAndDecrementAddOne) {
    BigDecimal value = Decimal("0.5");
    EXPECT_EQ(value++, Decimal("0.5"));
    EXPECT_EQ(value, Decimal("1.5"));
    BigDecimal thousand = 1000;
    // 1000 is held as 1 × 10^3, so adding one has to work on the units and not on the mantissa.
    EXPECT_EQ(++thousand, BigDecimal(1001));
    BigDecimal nine = 9;
    // 9 + 1 = 10 must be stored as 1 × 10^1, so the increment has to normalize like any other sum.
    EXPECT_EQ((++nine).exponent(), 1);
    BigDecimal one = 1;
    EXPECT_TRUE((--one).IsZero());
    EXPECT_EQ(one.exponent(), 0);
    EXPECT_EQ(--one, BigDecimal(-1));
    BigDecimal small = Decimal("0.25");
    // The postfix form returns the old value while the object crosses zero to -0.75.
    EXPECT_EQ(small--, Decimal("0.25"));
    EXPECT_EQ(small, Decimal("-0.75"));
}

TEST(BigDecimal, OperatorsWorkOnTheSameObject) {
    BigDecimal value = Decimal("12.5");
    // The right operand is also the destination, so an operator that overwrote its mantissa or
    // exponent before it had finished reading the operand would give a wrong result.
    value += value;
    EXPECT_EQ(value, BigDecimal(25));
    value -= value;
    EXPECT_TRUE(value.IsZero());
    EXPECT_EQ(value.exponent(), 0);
    BigDecimal squared = Decimal("1.5");
    squared *= squared;
    EXPECT_EQ(squared, Decimal("2.25"));
}

TEST(BigDecimal, LeadingIntegerDigitsWithoutTheWholeText) {
    struct Case {
        BigDecimal value;
        std::size_t maxDigits;
        std::string leading;
        std::int64_t count;
    };
    // The leading digits are cut, not rounded, and carry no sign, while the count covers the whole
    // integer part. 12 × 10^5 is 1200000: four digits give "1200" and the count is 7. A value
    // below one counts as the single digit "0". The 2000 nines with exponent -3 leave 1997 integer
    // digits, and a limit of 0 still reports the count.
    const Case cases[] = {
        {Decimal("123456"), 3, "123", 6},
        {Decimal("123456"), 10, "123456", 6},
        {Decimal("0.5"), 4, "0", 1},
        {Decimal("0.05"), 4, "0", 1},
        {BigDecimal(12, 5), 4, "1200", 7},
        {Decimal("-98765.4"), 2, "98", 5},
        {Decimal("12345.678"), 10, "12345", 5},
        {Decimal("99999999999999999999999"), 4, "9999", 23},
        {Decimal("100000000000000000000000"), 4, "1000", 24},
        {BigDecimal(mpz_class(PowerOfTenText(2000)) - 1, -3), 4, "9999", 1997},
        {Decimal("7"), 0, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        const BigDecimal::IntegerDigits digits = c.value.LeadingIntegerDigits(c.maxDigits);
        EXPECT_EQ(digits.leading, c.leading);
        EXPECT_EQ(digits.count, c.count);
    }
}

TEST(BigDecimal, JsonHoldsTheTextForm) {
    EXPECT_EQ(Json(Decimal("-12.5")).dump(), "\"-12.5\"");
    BigDecimal read = 7;
    EXPECT_TRUE(ReadValue(Json("12.50"), read));
    EXPECT_EQ(read, Decimal("12.5"));
    // A JSON number is refused even when it is whole; only a string in the plain decimal form is
    // accepted. The check after the next line shows that a failed read leaves the target as it
    // was.
    EXPECT_FALSE(ReadValue(Json(12), read));
    EXPECT_FALSE(ReadValue(Json("1e5"), read));
    EXPECT_EQ(read, Decimal("12.5"));
    const BigDecimal large = Decimal("123456789012345678901234567890.25");
    EXPECT_EQ(Json(large).get<BigDecimal>(), large);
}

// Property test: the exact operations agree with GMP's rationals over random values of every
// size, sign and exponent, including equal and nearly equal pairs.
class BigDecimalExactness : public testing::Test {
protected:
    // Gives the exact fraction that the other checks rely on: 12.5 has mantissa 125 and exponent
    // -1, so it becomes 125 / 10, which GMP reduces to 25 / 2. Reduced form matters because GMP
    // compares rationals for equality part by part.
    static mpq_class Rational(const BigDecimal& value) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(value.exponent())));
        mpq_class rational(value.mantissa());
        if (value.exponent() >= 0) {
            rational *= power;
        } else {
            rational /= power;
        }
        return rational;
    }

    BigDecimal RandomValue() {
        // One draw in ten gives zero, four give mantissas of up to 40 bits, and five give up to
        // 400 bits, so both short and long mantissas come up often.
        const int shape = std::uniform_int_distribution<int>(0, 9)(engine_);
        if (shape == 0) return BigDecimal();
        const unsigned long bits = shape < 5 ? std::uniform_int_distribution<unsigned long>(1, 40)(engine_)
                                             : std::uniform_int_distribution<unsigned long>(41, 400)(engine_);
        mpz_class mantissa = gmp_.get_z_bits(bits);
        // A third of the mantissas gain three trailing zeros, so the constructor itself has to
        // normalize them.
        if (std::uniform_int_distribution<int>(0, 2)(engine_) == 0) mantissa *= 1000;
        if (engine_() % 2) mantissa = -mantissa;
        return BigDecimal(mantissa, std::uniform_int_distribution<std::int32_t>(-40, 40)(engine_));
    }

    // Another value, sometimes equal to or next to the first.
    BigDecimal Partner(const BigDecimal& first) {
        switch (std::uniform_int_distribution<int>(0, 3)(engine_)) {
            case 0: return first;
            // Adds a single power of ten between 10^-45 and 10^5. When it lies far below the first
            // value's last digit, the two agree in all leading digits and the comparison has to
            // reach the end.
            case 1: return first + BigDecimal(1, std::uniform_int_distribution<std::int32_t>(-45, 5)(engine_));
            default: return RandomValue();
        }
    }

    // An amount of 1 to 20 digits followed by up to 25 zeros (so that sums and products carry
    // into and out of the 64- and 128-bit lengths and end in zeros), of either sign, with an
    // exponent from -30 to 30.
    BigDecimal RandomAmount() {
        const auto digits = std::uniform_int_distribution<unsigned long>(1, 20)(engine_);
        // Draws from 0 up to 10^digits - 1, so the digit count is an upper limit and zero can
        // occur.
        mpz_class mantissa = gmp_.get_z_range(Power(10, digits));
        mantissa *= Power(10, std::uniform_int_distribution<unsigned long>(0, 25)(engine_));
        if (engine_() % 2) mantissa = -mantissa;
        return BigDecimal(mantissa, std::uniform_int_distribution<std::int32_t>(-30, 30)(engine_));
    }

    // Checks one pair against rational arithmetic. The fatal assertions leave only this function,
    // so a loop that calls it needs ASSERT_NO_FATAL_FAILURE to stop at the first bad pair.
    static void ExpectExact(const BigDecimal& a, const BigDecimal& b) {
        const mpq_class qa = Rational(a);
        const mpq_class qb = Rational(b);
        SCOPED_TRACE(a.ToString() + " and " + b.ToString());

        const BigDecimal sum = a + b;
        const BigDecimal difference = a - b;
        const BigDecimal product = a * b;
        ASSERT_EQ(Rational(sum), qa + qb);
        ASSERT_EQ(Rational(difference), qa - qb);
        ASSERT_EQ(Rational(product), qa * qb);
        ASSERT_EQ(Rational(-a), -qa);
        for (const BigDecimal* result : {&sum, &difference, &product}) ExpectNormalForm(*result);

        // Only the sign of cmp has a meaning, so it is compared with 0 and not with -1 or 1.
        const int expected = cmp(qa, qb);
        ASSERT_EQ(a < b, expected < 0);
        ASSERT_EQ(a <= b, expected <= 0);
        ASSERT_EQ(a > b, expected > 0);
        ASSERT_EQ(a >= b, expected >= 0);
        ASSERT_EQ(a == b, expected == 0);
        ASSERT_EQ(a != b, expected != 0);
    }

    // Fixed seeds make a failing round repeatable. GoogleTest builds a new fixture for each test,
    // so each one starts both generators from the beginning, whichever tests ran before it.
    std::mt19937_64 engine_{20240611};
    gmp_randclass gmp_{gmp_randinit_default};

    // The member initializer of the GMP generator only picks its algorithm; the seed has to be set
    // before the first draw.
    void SetUp() override { gmp_.seed(97531); }
};

TEST_F(BigDecimalExactness, ArithmeticAndComparisonMatchRationals) {
    for (int round = 0; round < 3000; ++round) {
        // Drawn in its own statement because Partner needs the finished value to derive an equal
        // or neighbouring one.
        const BigDecimal a = RandomValue();
        ASSERT_NO_FATAL_FAILURE(ExpectExact(a, Partner(a)));
    }
}

TEST_F(BigDecimalExactness, AmountsOfUpTo20DigitsWithTrailingZerosMatchRationals) {
    for (int round = 0; round < 3000; ++round) {
        const BigDecimal a = RandomAmount();
        ASSERT_NO_FATAL_FAILURE(ExpectExact(a, RandomAmount()));
    }
}

// Sums, differences and products at the edges of the direct zero stripping: runs of zeros
// shorter than, as long as and longer than the 19 digits it looks at, results on either side of
// each limb boundary up to the four limbs a value holds itself, negative operands and results
// that cancel to zero.
TEST_F(BigDecimalExactness, ResultsAtLimbBoundariesAndLongZeroRunsStayExact) {
    const mpz_class limb = mpz_class(1) << 64;
    const mpz_class twoLimbs = mpz_class(1) << 128;
    const mpz_class threeLimbs = mpz_class(1) << 192;
    const mpz_class fourLimbs = mpz_class(1) << 256;
    struct Case {
        BigDecimal a;
        BigDecimal b;
    };
    // Many operands are chosen from the result wanted. 2^60 × 5 - 1 plus 1 is 2^60 × 5, which ends
    // in one decimal zero but sixty binary ones, so counting binary zeros overstates how often 10
    // divides it. With 25 and 125 in place of 5, the sum ends in two and three decimal zeros.
    const Case cases[] = {
        {Decimal("999999999999999999"), 1},                      // 10^18: 18 zeros, one limb
        {Decimal("9999999999999999999"), 1},                     // 10^19: every low digit a zero
        {Decimal("99999999999999999999"), 1},                    // 10^20 across the limb boundary
        {BigDecimal(limb - 1, 0), 1},                            // 2^64 - 1 + 1
        {BigDecimal(limb, 0), -1},                               // 2^64 - 1
        {BigDecimal(twoLimbs - 1, 0), 1},                        // into a third limb
        {BigDecimal(twoLimbs - 1, 0), BigDecimal(twoLimbs - 3, 0)},  // every column of the product carries
        {BigDecimal(twoLimbs, 0), Decimal("-0.001")},            // out of it, with a fraction
        {Decimal("-5000000000000000000000"), 3},                 // negative
        {Decimal("-12345678901234567890"), Decimal("-12345678901234567890")},
        {Decimal("12345678901234567890.5"), Decimal("12345678901234567890.5")},  // cancels
        {Decimal("125"), Decimal("8000000000000000000000000000000")},            // 10^33
        {Decimal("-25"), Decimal("4")},
        {BigDecimal(mpz_class(PowerOfTenText(60)) - 7, 0), 7},  // 60 zeros: the general removal
        {BigDecimal(mpz_class(PowerOfTenText(60)) + 3, -2), Decimal("-0.03")},
        {BigDecimal(threeLimbs - 1, 0), 1},                             // into a fourth limb
        {BigDecimal(fourLimbs - 1, 0), 1},                              // past the fourth
        {BigDecimal(fourLimbs, 0), -1},                                 // and back
        {BigDecimal(-(fourLimbs + 1), -5), Decimal("0.00001")},
        {BigDecimal(Power(5, 40), 0), BigDecimal(Power(2, 40) * 7, 0)},  // 7 × 10^40: two runs of 19 in three limbs
        {BigDecimal(Power(5, 76), 0), BigDecimal(Power(2, 60), 0)},      // 10^60 × 5^16 in four limbs
        {BigDecimal(Power(5, 76), 0), BigDecimal(-Power(2, 76), 0)},     // -10^76 from five limbs
        {Decimal("12345678901234567895"), Decimal("-20000000000000000002")},  // 20 digits, product ends in 0
        {Decimal("99999999999999999999999999999999999999"), Decimal("0.1")},   // 38 nines, a 128-bit carry
        // Aligning 19 places (a 64-bit power) and 20 (a 128-bit one) with the scaled value just
        // inside 128 bits and one step past them.
        {BigDecimal(Power(2, 128) / Power(10, 19), 19), 1},
        {BigDecimal(Power(2, 128) / Power(10, 19) + 1, 19), -1},
        {BigDecimal(Power(2, 128) / Power(10, 20), 20), Decimal("-1")},
        {BigDecimal(Power(2, 128) / Power(10, 20) + 1, 20), 1},
        {BigDecimal(Power(2, 64) * 5 + 3, 19), 7},                         // a high limb past 64 bits
        // Sums ending in one to four zeros (the first two divided out singly, the rest by the
        // larger steps), with many more binary zeros than decimal ones.
        {BigDecimal(Power(2, 60) * 5 - 1, 0), 1},
        {BigDecimal(Power(2, 60) * 25 - 3, 0), Decimal("3")},
        {BigDecimal(Power(2, 60) * 125 + 7, 0), Decimal("-7")},
        {Decimal("-999.9"), Decimal("-0.1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " and " + c.b.ToString());
        const mpq_class qa = Rational(c.a);
        const mpq_class qb = Rational(c.b);
        // Runs each pair in both orders, since the operand that is longer or has the lower
        // exponent may take another path on the left than on the right. The rationals are swapped
        // along with the operands.
        for (const auto& [a, b, qx, qy] : {std::tuple(c.a, c.b, qa, qb), std::tuple(c.b, c.a, qb, qa)}) {
            const BigDecimal sum = a + b;
            const BigDecimal difference = a - b;
            const BigDecimal product = a * b;
            EXPECT_EQ(Rational(sum), qx + qy);
            EXPECT_EQ(Rational(difference), qx - qy);
            EXPECT_EQ(Rational(product), qx * qy);
            for (const BigDecimal* result : {&sum, &difference, &product}) ExpectNormalForm(*result);
            // The compound operators must agree with the plain ones, and because nothing is
            // rounded, subtracting b again has to restore a exactly.
            BigDecimal accumulated = a;
            accumulated += b;
            EXPECT_EQ(accumulated, sum);
            accumulated -= b;
            EXPECT_EQ(accumulated, a);
        }
    }
    // The sums are exactly 10^20 and 10^60, so the exponent shows that the whole run of zeros was
    // removed and the mantissa is 1.
    EXPECT_EQ((Decimal("99999999999999999999") + 1).exponent(), 20);
    EXPECT_EQ((BigDecimal(mpz_class(PowerOfTenText(60)) - 7, 0) + 7).exponent(), 60);
}

// The text written from the limbs agrees with GMP's own conversion on either side of each limb
// boundary, for both signs and for mantissas of thousands of digits.
TEST(BigDecimal, TextOfMantissasAtLimbBoundariesMatchesGmp) {
    std::vector<mpz_class> mantissas;
    // The 19-digit pieces of a 128-bit magnitude and their 8-digit parts; from 10^19 × 2^64 on, the
    // first piece's quotient takes more than 64 bits.
    const std::vector<mpz_class> edges = {mpz_class(1) << 64,
                                          mpz_class(1) << 128,
                                          mpz_class(PowerOfTenText(8)),
                                          mpz_class(PowerOfTenText(16)),
                                          mpz_class(PowerOfTenText(19)),
                                          mpz_class(PowerOfTenText(20)) + mpz_class(PowerOfTenText(16)),
                                          mpz_class(PowerOfTenText(27)),
                                          mpz_class(PowerOfTenText(19)) << 64,
                                          mpz_class(PowerOfTenText(38)),
                                          mpz_class(PowerOfTenText(38)) * 3,
                                          mpz_class(PowerOfTenText(39))};
    for (const mpz_class& edge : edges) {
        // Takes both neighbours of each edge, so the lengths just below and just above it are both
        // written.
        for (int step : {-1, 1}) mantissas.push_back(edge + step);  // an edge ± 1 never ends in 0
    }
    // Its first quotient estimate is one short, the rare second correction of the division by 10^19.
    mantissas.emplace_back("183757064732648371610208729188111539492");
    gmp_randclass random(gmp_randinit_default);
    random.seed(4711);
    // Setting the lowest bit makes the number odd, so it cannot end in 0. The bit counts are upper
    // limits; 6700 bits come to about two thousand digits.
    for (unsigned long bits : {63ul, 65ul, 127ul, 129ul, 200ul, 6700ul}) mantissas.push_back(random.get_z_bits(bits) | 1);
    for (const mpz_class& magnitude : mantissas) {
        for (const mpz_class& mantissa : {magnitude, mpz_class(-magnitude)}) {
            const std::string digits = mantissa.get_str();
            SCOPED_TRACE(digits);
            EXPECT_EQ(BigDecimal(mantissa, 0).ToString(), digits);
            // A positive exponent has to append its zeros after the digits: exponent 2 adds "00".
            EXPECT_EQ(BigDecimal(mantissa, 2).ToString(), digits + "00");
            // Fractions are checked by reading the text back. The edge mantissas have at least
            // eight digits, so three decimals leave a nonzero integer part and the text keeps
            // every digit.
            const BigDecimal fraction(mantissa, -3);
            EXPECT_EQ(BigDecimal::Parse(fraction.ToString()), fraction);
        }
    }
}

// Texts of up to 38 digits are read without GMP, longer ones with it: on either side of that
// length, with leading zeros, signs and points, the value is the text's.
TEST_F(BigDecimalExactness, ReadsTextOnEitherSideOfThe128BitLength) {
    // The text of 40 zeros and a 7 is longer than 38 digits although its value is tiny, so length
    // and magnitude are tested apart.
    const std::string digitTexts[] = {
        std::string(38, '9'),
        std::string(39, '9'),
        "340282366920938463463374607431768211455",  // 2^128 - 1
        "340282366920938463463374607431768211456",  // 2^128
        std::string(40, '0') + "7",
        PowerOfTenText(37),
        "12345678901234567890123456789012345678901234567890",
    };
    for (const std::string& digits : digitTexts) {
        for (const std::size_t decimals : {std::size_t{0}, std::size_t{1}, digits.size()}) {
            for (const std::string sign : {"", "-"}) {
                std::string text = sign + digits;
                // The position is counted from the end, which keeps a sign in front. With as many
                // decimals as digits, the point comes directly before the first digit, as in
                // "-.999".
                if (decimals > 0) text.insert(text.size() - decimals, ".");
                SCOPED_TRACE(text);
                // Reading an integer from a string, mpz_class takes a leading 0 as the mark of
                // octal. The case with leading zeros is unaffected because its only other digit is
                // 7, which is the same number in both bases.
                mpq_class expected(mpz_class(sign + digits), Power(10, decimals));
                // Building a rational from two integers does not reduce it, and GMP's comparison
                // expects reduced operands: 10^37 / 10 has to become 10^36 / 1 first.
                expected.canonicalize();
                const BigDecimal value = Decimal(text);
                EXPECT_EQ(Rational(value), expected);
                ExpectNormalForm(value);
            }
        }
    }
}

// A mantissa is held in the value or on the heap by its length: copies, moves and assignments
// from either kind into either kind keep the value, and a moved-from value takes a new one.
TEST(BigDecimal, CopiesAndMovesKeepMantissasOfEveryLength) {
    // The mantissas of 201, 301 and 401 bits need four, five and seven 64-bit limbs. Four is the
    // most a value holds itself, so the list has both kinds, and two heap lengths that can replace
    // each other in either direction.
    const BigDecimal values[] = {
        BigDecimal(),
        Decimal("-12.5"),
        BigDecimal((mpz_class(1) << 200) + 1, -3),
        BigDecimal(-((mpz_class(1) << 300) + 1), 7),
        BigDecimal((mpz_class(1) << 400) + 3, 0),
    };
    for (const BigDecimal& from : values) {
        for (const BigDecimal& to : values) {
            SCOPED_TRACE(from.ToString() + " over " + to.ToString());
            BigDecimal copy = to;
            copy = from;
            EXPECT_EQ(copy, from);
            EXPECT_EQ(copy.ToString(), from.ToString());
            // A separate copy serves as the source of the move, because the table entries are
            // const and later rounds need them unchanged.
            BigDecimal source = from;
            BigDecimal moved = to;
            moved = std::move(source);
            EXPECT_EQ(moved, from);
            const BigDecimal constructed(std::move(moved));
            EXPECT_EQ(constructed, from);
            // Both objects have been moved from by now. Assigning to each in turn shows that
            // either can take a new value of another length and still give it back.
            source = to;
            moved = source;
            EXPECT_EQ(moved, to);
        }
    }
    // Uses a heap-held mantissa, where assignment to itself would lose the digits if the old
    // storage were released before the source was read.
    BigDecimal same = values[3];
    const BigDecimal& alias = same;
    same = alias;
    EXPECT_EQ(same, values[3]);
}

TEST(BigDecimal, TextWrittenOverAKeptStringReplacesIt) {
    std::string text = "left over";
    // This overload writes into the caller's string. The texts go from long to short and back to
    // longer ones, so leftover characters from an earlier text would show up in the comparison.
    Decimal("-123456789012345678901234567890.5").ToString(text);
    EXPECT_EQ(text, "-123456789012345678901234567890.5");
    BigDecimal(0).ToString(text);
    EXPECT_EQ(text, "0");
    Decimal("0.25").ToString(text);
    EXPECT_EQ(text, "0.25");
    BigDecimal(7, 3).ToString(text);
    EXPECT_EQ(text, "7000");
}

}  // namespace
}  // namespace engine
