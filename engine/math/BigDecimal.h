// The decimal number of large amounts (money, prices, profits, reward counts): an integer
// mantissa and a 32-bit base-10 exponent, value = mantissa × 10^exponent, always kept in normal
// form (no trailing zero digits in the mantissa; zero is 0 × 10^0). A mantissa of up to four
// 64-bit limbs (77 digits: every amount the game meets in play) is held in the value itself and
// worked on with GMP's limb functions or plain 128-bit arithmetic; a longer one is a GMP integer.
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
#include <limits>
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
        static_assert(sizeof(Integer) <= sizeof(std::uint64_t), "wider integers are not taken");
        const bool negative = std::is_signed_v<Integer> && value < 0;
        // Unsigned negation keeps the magnitude of the most negative value.
        const auto magnitude = static_cast<std::uint64_t>(value);
        SetInteger(negative ? 0 - magnitude : magnitude, negative);
    }
    BigDecimal(double value);  // a float arrives widened to double
    BigDecimal(const mpz_class& mantissa, std::int32_t exponent);

    BigDecimal(const BigDecimal& other);
    BigDecimal(BigDecimal&& other) noexcept;
    BigDecimal& operator=(const BigDecimal& other);
    BigDecimal& operator=(BigDecimal&& other) noexcept;
    ~BigDecimal();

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

    // GMP's read-only view of a value's mantissa, wherever it is held; valid while the value
    // lives unchanged.
    class MantissaView {
    public:
        explicit MantissaView(const BigDecimal& value);
        MantissaView(const MantissaView&) = delete;
        MantissaView& operator=(const MantissaView&) = delete;
        mpz_srcptr get() const { return pointer_; }

    private:
        __mpz_struct inline_;
        mpz_srcptr pointer_;
    };

    // A copy of the mantissa as a GMP integer.
    mpz_class mantissa() const { return mpz_class(MantissaView(*this).get()); }
    std::int32_t exponent() const { return exponent_; }
    // -1, 0 or 1.
    int sign() const {
        const int size = OnHeap() ? heap_._mp_size : size_;
        return (size > 0) - (size < 0);
    }
    bool IsZero() const { return size_ == 0; }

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

    friend BigDecimal operator+(const BigDecimal& a, const BigDecimal& b) {
        BigDecimal sum;
        sum.AssignSum(a, b, false);
        return sum;
    }
    friend BigDecimal operator-(const BigDecimal& a, const BigDecimal& b) {
        BigDecimal difference;
        difference.AssignSum(a, b, true);
        return difference;
    }
    friend BigDecimal operator*(const BigDecimal& a, const BigDecimal& b);
    friend BigDecimal operator/(const BigDecimal& a, const BigDecimal& b);

    // Normal form, and a mantissa held in the value exactly when it fits there, make equal values
    // equal member by member.
    friend bool operator==(const BigDecimal& a, const BigDecimal& b);
    friend std::strong_ordering operator<=>(const BigDecimal& a, const BigDecimal& b);

private:
    static constexpr int kInlineLimbs = 4;
    static constexpr std::int32_t kOnHeap = std::numeric_limits<std::int32_t>::max();

    bool OnHeap() const { return size_ == kOnHeap; }
    // The mantissa fits two limbs, so one unsigned 128-bit integer holds its magnitude.
    bool FitsTwoLimbs() const { return size_ >= -2 && size_ <= 2; }
    unsigned __int128 Magnitude128() const {
        return limbs_[0] | static_cast<unsigned __int128>(limbs_[1]) << 64;
    }

    void SetInteger(std::uint64_t magnitude, bool negative);
    // magnitude × 10^exponent with that sign, in normal form.
    void SetSmall(unsigned __int128 magnitude, bool negative, std::int64_t exponent);
    // value × 10^exponent in normal form; value is left holding anything.
    void Adopt(mpz_ptr value, std::int64_t exponent);
    // Normal form of limbs_[0, count) with that sign, at exponent_ + zeros removed.
    void NormalizeLimbs(mp_size_t count, bool negative, std::int64_t exponent);
    void ReleaseHeap();
    // a + b or a - b; either may be this value.
    void AssignSum(const BigDecimal& a, const BigDecimal& b, bool subtract);
    bool TryAssignSmallSum(const BigDecimal& a, const BigDecimal& b, bool subtract);

    std::int32_t exponent_ = 0;
    // The mantissa's limb count in limbs_, negative for a negative value (GMP's own convention),
    // or kOnHeap when heap_ holds it. Limbs past the count are zero.
    std::int32_t size_ = 0;
    union {
        mp_limb_t limbs_[kInlineLimbs] = {};
        __mpz_struct heap_;
    };
};

std::ostream& operator<<(std::ostream& out, const BigDecimal& value);

// As a JSON string holding the text form; reading takes only such a string. (The type is
// engine::Json, named here without including the whole JSON library.)
void to_json(nlohmann::ordered_json& json, const BigDecimal& value);
void from_json(const nlohmann::ordered_json& json, BigDecimal& value);

}  // namespace engine
