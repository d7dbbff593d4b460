#include "Tools/Number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

BigDecimal Amount(std::string_view text) { return BigDecimal::TryParse(text).value(); }

// "1" followed by `zeros` zeros.
BigDecimal PowerOfTen(std::size_t zeros) { return Amount("1" + std::string(zeros, '0')); }

TEST(Number, NumdisposeShortensLargeAmounts) {
    struct Case {
        BigDecimal amount;
        std::string text;
    };
    const Case cases[] = {
        {0, "0"},
        {9999, "9999"},
        {1000, "1000"},
        {10000, "10K"},
        {12345, "12.3K"},
        {99999, "99.9K"},
        {123456, "123K"},
        {1050000, "1.05M"},
        {1001000, "1M"},
        {1200000, "1.2M"},
        {100000000, "100M"},
        // Truncated, never rounded.
        {100100000, "100M"},
        {Amount("999999999999999"), "999T"},
        {PowerOfTen(15), "1aa"},
        {PowerOfTen(18), "1ab"},
        {Amount("1234567890123456789"), "1.23ab"},
        {PowerOfTen(90), "1az"},
        {PowerOfTen(93), "1ba"},
        {PowerOfTen(2040), "1zz"},
        {PowerOfTen(2042), "100zz"},
        // Past "zz" the amount counts in units of "zz".
        {PowerOfTen(2043), "1000zz"},
        {PowerOfTen(2045) * 12, "1200000zz"},
        // The integer part alone counts.
        {Amount("0.5"), "0"},
        {Amount("0.05"), "0"},
        {Amount("9999.99"), "9999"},
        {Amount("123456.789"), "123K"},
        {BigDecimal(mpz_class("9" + std::string(2000, '9')), -1990), "99.9B"},
        // The "-" is one of the characters.
        {-999, "-999"},
        {-1234, "-1.2K"},
        {-12345, "-12K"},
        {-1000000, "-1M"},
        {Amount("-0.5"), "-0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.ToString().substr(0, 40));
        EXPECT_EQ(Number::Numdispose(c.amount), c.text);
    }
}

TEST(Number, FixNumberPadsWithZeros) {
    EXPECT_EQ(Number::FixNumber(7, 2), "07");
    EXPECT_EQ(Number::FixNumber(0, 2), "00");
    EXPECT_EQ(Number::FixNumber(123, 2), "123");
    EXPECT_EQ(Number::FixNumber(42, 5), "00042");
    EXPECT_EQ(Number::FixNumber(5, 0), "5");
}

TEST(Number, DecimalNumberRoundsHalfToEvenInSinglePrecision) {
    struct Case {
        float num;
        int digit;
        float rounded;
    };
    const Case cases[] = {
        {0.25f, 1, 0.2f}, {0.35f, 1, 0.4f}, {2.5f, 0, 2.0f}, {3.5f, 0, 4.0f}, {-2.5f, 0, -2.0f},
        {1.26f, 1, 1.3f}, {1.24f, 1, 1.2f}, {3.14159f, 3, 3.142f}, {7.0f, 2, 7.0f}, {1234.5f, 0, 1234.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.num << " to " << c.digit);
        EXPECT_EQ(Number::DecimalNumber(c.num, c.digit), c.rounded);
    }
}

TEST(Number, MinGivesTheSmallest) {
    const std::vector<BigDecimal> amounts = {Amount("12.5"), Amount("-3"), PowerOfTen(40), Amount("-3.0")};
    EXPECT_EQ(Number::Min(amounts), Amount("-3"));
    const std::vector<double> numbers = {4.5, -1.25, 3.0};
    EXPECT_EQ(Number::Min(numbers), -1.25);
}

}  // namespace
