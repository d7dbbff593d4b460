// The decimal number of large amounts (money, prices, profits, reward counts): a GMP integer
// mantissa and a 32-bit base-10 exponent, value = mantissa × 10^exponent, always kept in normal
// form (no trailing zero digits in the mantissa; zero is 0 × 10^0).
//
// Addition, subtraction, negation, increment, multiplication and comparison are exact. Division
// keeps about 5 significant digits and truncates toward zero (1 / 3 = 0.33333); dividing by zero
// gives 0. A double d converts to m × 10^-k for the first k at which d × 10^k is whole in double
// arithmetic (0.1 stays 0.1; a float 0.1, widened first, becomes 0.10000000149011612); a value
// too small to become whole before 10^k overflows is truncated at 308 decimals, and NaN and the
// infinities give 0. The text form is plain decimal, without exponent notation or separators,
// and is what saves hold (see ToString); JSON stores it as a string.
//
// It is not a general decimal library: no rounding modes, no square roots or logarithms, and the
// exponent saturates at the ends of its 32-bit range instead of growing further.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <gmpxx.h>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class BigDecimal {
public:
    BigDecimal() = default;
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    BigDecimal(Integer value) {  // implicit: amounts mix freely with counts in expressions
        static_assert(sizeof(Integer) <= sizeof(long), "wider integers are not taken");
        if constexpr (std::is_signed_v<Integer>) {
            mpz_set_si(mantissa_.get_mpz_t(), static_cast<long>(value));
        } else {
            mpz_set_ui(mantissa_.get_mpz_t(), static_cast<unsigned long>(value));
        }
        Normalize();
    }
    BigDecimal(double value);  // a float arrives widened to double
    BigDecimal(mpz_class mantissa, std::int32_t exponent);

    // Exactly one "-" at most, then digits with at most one "." ("12.50", "-.5", "007"); no
    // exponent, sign "+", spaces or separators. Parse gives 0 for any other text.
    static std::optional<BigDecimal> TryParse(std::string_view text);
    static BigDecimal Parse(std::string_view text);

    // basis^exponent taken in steps of at most 100 (each step converted from a double), so that
    // large powers keep the digits a single double could not hold. The whole steps are multiplied
    // by squaring, so no exponent takes long; where their product would pass 100,000 mantissa
    // digits the exponent is cut to the whole steps that fit plus one (a stored -2^31 or 1e300
    // gives a bounded number, not a hang or an allocation of gigabytes).
    static BigDecimal Pow(double basis, double exponent);

    const mpz_class& mantissa() const { return mantissa_; }
    std::int32_t exponent() const { return exponent_; }
    // -1, 0 or 1.
    int sign() const { return mpz_sgn(mantissa_.get_mpz_t()); }
    bool IsZero() const { return sign() == 0; }

    // Plain decimal: the digits with a "." placed by the exponent; a fraction whose digits start
    // further right than the first decimal place is written "0" (0.05 is "0", 0.125 is "0.125").
    // A negative value is "-" and the text of its absolute value.
    std::string ToString() const;
    // The same text written over `text`, whose storage is kept: a counter redrawn every frame into
    // the same string allocates only when its text outgrows every earlier one.
    void ToString(std::string& text) const;

    // The integer part of |value| without writing the whole number out: its first maxDigits
    // digits (all of them when there are fewer) and how many digits it has. The integer part
    // of 0.5 is "0", one digit.
    struct IntegerDigits {
        std::string leading;
        std::int64_t count = 0;
    };
    IntegerDigits LeadingIntegerDigits(std::size_t maxDigits) const;

    // Truncated toward zero; saturated at the ends of the target's range.
    explicit operator int() const;
    explicit operator long() const;
    explicit operator long long() const;
    // The mantissa rounded to a double times 10^exponent in double arithmetic (so 0.3 gives
    // 0.30000000000000004), except where that would overflow or vanish while the value itself
    // fits a double.
    explicit operator double() const;
    explicit operator float() const;

    BigDecimal operator-() const;
    BigDecimal& operator+=(const BigDecimal& other);
    BigDecimal& operator-=(const BigDecimal& other);
    BigDecimal& operator*=(const BigDecimal& other);
    BigDecimal& operator/=(const BigDecimal& other);
    BigDecimal& operator++();
    BigDecimal operator++(int);
    BigDecimal& operator--();
    BigDecimal operator--(int);

    // Each builds its result in one mantissa sized for it up front (no copy of an operand grown
    // afterwards).
    friend BigDecimal operator+(const BigDecimal& a, const BigDecimal& b) { return Combined(a, b, false); }
    friend BigDecimal operator-(const BigDecimal& a, const BigDecimal& b) { return Combined(a, b, true); }
    friend BigDecimal operator*(const BigDecimal& a, const BigDecimal& b);
    friend BigDecimal operator/(const BigDecimal& a, const BigDecimal& b);

    // Normal form makes equal values equal member by member.
    friend bool operator==(const BigDecimal& a, const BigDecimal& b) {
        return a.exponent_ == b.exponent_ && cmp(a.mantissa_, b.mantissa_) == 0;
    }
    friend std::strong_ordering operator<=>(const BigDecimal& a, const BigDecimal& b);

private:
    BigDecimal& Accumulate(const BigDecimal& other, bool subtract);
    static BigDecimal Combined(const BigDecimal& a, const BigDecimal& b, bool subtract);
    void Normalize();

    mpz_class mantissa_;
    std::int32_t exponent_ = 0;
};

std::ostream& operator<<(std::ostream& out, const BigDecimal& value);

// As a JSON string holding the text form; reading takes only such a string. (The type is
// engine::Json, named here without including the whole JSON library.)
void to_json(nlohmann::ordered_json& json, const BigDecimal& value);
void from_json(const nlohmann::ordered_json& json, BigDecimal& value);

}  // namespace engine
