#include "engine/math/BigDecimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/json/Json.h"

namespace engine {

namespace {

constexpr std::array<unsigned long, 20> kSmallPowersOfTen = {
    1ul,
    10ul,
    100ul,
    1000ul,
    10000ul,
    100000ul,
    1000000ul,
    10000000ul,
    100000000ul,
    1000000000ul,
    10000000000ul,
    100000000000ul,
    1000000000000ul,
    10000000000000ul,
    100000000000000ul,
    1000000000000000ul,
    10000000000000000ul,
    100000000000000000ul,
    1000000000000000000ul,
    10000000000000000000ul,
};
constexpr std::uint64_t kSmallPowerCount = kSmallPowersOfTen.size();
// The largest power of ten in a 64-bit limb, and its digits.
constexpr int kLimbDigits = 19;
constexpr std::uint64_t kLimbTen = kSmallPowersOfTen[kLimbDigits];

// Amounts of one size are formatted and divided again and again (the HUD redraws its counters),
// so the last few large powers of ten are kept instead of being raised anew on every call.
// The reference stays valid until seven further powers have been asked for.
const mpz_class& PowerOfTen(std::uint64_t k) {
    struct Entry {
        std::uint64_t k = std::numeric_limits<std::uint64_t>::max();
        mpz_class value;
    };
    thread_local std::array<Entry, 8> cache;
    thread_local std::size_t nextSlot = 0;
    for (const Entry& entry : cache) {
        if (entry.k == k) return entry.value;
    }
    Entry& entry = cache[nextSlot];
    nextSlot = (nextSlot + 1) % cache.size();
    mpz_ui_pow_ui(entry.value.get_mpz_t(), 10, k);
    entry.k = k;
    return entry.value;
}

// target = source × 10^k.
void MultiplyByPowerOfTen(mpz_t target, const mpz_t source, std::uint64_t k) {
    if (k < kSmallPowerCount) {
        mpz_mul_ui(target, source, kSmallPowersOfTen[k]);
    } else {
        mpz_mul(target, source, PowerOfTen(k).get_mpz_t());
    }
}

// target += source × 10^k, or -= when subtracting.
void AddTimesPowerOfTen(mpz_t target, const mpz_t source, std::uint64_t k, bool subtract) {
    if (k == 0) {
        (subtract ? mpz_sub : mpz_add)(target, target, source);
    } else if (k < kSmallPowerCount) {
        (subtract ? mpz_submul_ui : mpz_addmul_ui)(target, source, kSmallPowersOfTen[k]);
    } else {
        (subtract ? mpz_submul : mpz_addmul)(target, source, PowerOfTen(k).get_mpz_t());
    }
}

// target = source / 10^k, truncated toward zero.
void DivideByPowerOfTen(mpz_t target, const mpz_t source, std::uint64_t k) {
    if (k < kSmallPowerCount) {
        mpz_tdiv_q_ui(target, source, kSmallPowersOfTen[k]);
    } else {
        mpz_tdiv_q(target, source, PowerOfTen(k).get_mpz_t());
    }
}

// The number of decimal digits of |value|; zero has one.
std::int64_t DecimalDigits(const mpz_t value) {
    if (mpz_sgn(value) == 0) return 1;
    // GMP's estimate is exact or one too high.
    const std::uint64_t estimate = mpz_sizeinbase(value, 10);
    const bool belowEstimate = estimate <= kSmallPowerCount
                                   ? mpz_cmpabs_ui(value, kSmallPowersOfTen[estimate - 1]) < 0
                                   : mpz_cmpabs(value, PowerOfTen(estimate - 1).get_mpz_t()) < 0;
    return static_cast<std::int64_t>(estimate) - (belowEstimate ? 1 : 0);
}

// `count` digits of value, zeros in front, written at `at`.
void WritePadded(char* at, std::uint64_t value, int count) {
    char digits[kLimbDigits + 1];
    const auto length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    std::memset(at, '0', static_cast<std::size_t>(count - length));
    std::memcpy(at + count - length, digits, static_cast<std::size_t>(length));
}

// The decimal digits of |value|, written from its limbs into a buffer kept by the thread; valid
// until the next call on that thread. Values of two limbs (most amounts) are cut into 19-digit
// pieces in 128-bit arithmetic; longer ones are GMP's digit conversion without its text copy.
std::string_view AbsoluteDigits(mpz_srcptr value) {
    thread_local std::vector<char> text(64);
    const std::size_t limbs = mpz_size(value);
    if (limbs <= 2) {
        unsigned __int128 rest = mpz_getlimbn(value, 0);
        if (limbs == 2) rest |= static_cast<unsigned __int128>(mpz_getlimbn(value, 1)) << 64;
        char* const end = text.data() + text.size();
        char* start = end;
        while (rest > std::numeric_limits<std::uint64_t>::max()) {
            // One 128-bit division a piece; the remainder follows from the quotient.
            const unsigned __int128 quotient = rest / kLimbTen;
            start -= kLimbDigits;
            WritePadded(start, static_cast<std::uint64_t>(rest - quotient * kLimbTen), kLimbDigits);
            rest = quotient;
        }
        char head[kLimbDigits + 1];
        const auto length = static_cast<std::size_t>(
            std::to_chars(head, head + sizeof head, static_cast<std::uint64_t>(rest)).ptr - head);
        start -= length;
        std::memcpy(start, head, length);
        return {start, static_cast<std::size_t>(end - start)};
    }
    // The conversion uses up its input, so it works on a copy of the limbs.
    thread_local std::vector<mp_limb_t> scratch;
    scratch.assign(mpz_limbs_read(value), mpz_limbs_read(value) + limbs);
    scratch.push_back(0);
    const std::size_t room = mpz_sizeinbase(value, 10) + 1;
    if (text.size() < room) text.resize(room);
    auto* const raw = reinterpret_cast<unsigned char*>(text.data());
    const std::size_t written = mpn_get_str(raw, 10, scratch.data(), static_cast<mp_size_t>(limbs));
    std::size_t first = 0;
    while (first + 1 < written && raw[first] == 0) ++first;
    for (std::size_t i = first; i < written; ++i) text[i] = static_cast<char>('0' + raw[i]);
    return {text.data() + first, written - first};
}

// The first `count` digits of |value|, which has `digits` digits in all.
std::string LeadingDigits(const mpz_t value, std::int64_t digits, std::int64_t count) {
    if (count <= 0) return {};
    if (count >= digits) return std::string(AbsoluteDigits(value));
    thread_local mpz_class head;
    DivideByPowerOfTen(head.get_mpz_t(), value, static_cast<std::uint64_t>(digits - count));
    return std::string(AbsoluteDigits(head.get_mpz_t()));
}

std::int32_t SaturatedExponent(std::int64_t exponent) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(exponent, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// |value| rounded to the nearest double (ties to even), as a plain integer conversion would.
double RoundedToDouble(const mpz_t value) {
    if (mpz_fits_slong_p(value)) return static_cast<double>(mpz_get_si(value));
    // Keep the top 64 bits and fold every lower bit into the lowest one, so that the conversion
    // of those 64 bits still sees whether the value lies above a halfway point.
    const std::uint64_t shift = mpz_sizeinbase(value, 2) - 64;
    thread_local mpz_class top;
    mpz_tdiv_q_2exp(top.get_mpz_t(), value, shift);
    std::uint64_t bits = mpz_get_ui(top.get_mpz_t());
    if (mpz_scan1(value, 0) < shift) bits |= 1;
    // Every shift past the double range gives infinity; the cap only keeps it an int.
    const int binaryExponent = static_cast<int>(std::min<std::uint64_t>(shift, 4096));
    const double magnitude = std::ldexp(static_cast<double>(bits), binaryExponent);
    return mpz_sgn(value) < 0 ? -magnitude : magnitude;
}

template <class Integer>
Integer TruncatedInteger(const mpz_class& mantissa, std::int32_t exponent) {
    if (mpz_sgn(mantissa.get_mpz_t()) == 0) return 0;
    const Integer saturated =
        mpz_sgn(mantissa.get_mpz_t()) < 0 ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
    // The estimate is never below the true digit count, so these two tests never cut a value short.
    const auto estimate = static_cast<std::int64_t>(mpz_sizeinbase(mantissa.get_mpz_t(), 10));
    if (estimate + exponent <= 0) return 0;
    if (estimate + exponent > std::numeric_limits<std::int64_t>::digits10 + 2) return saturated;
    mpz_class whole;
    if (exponent >= 0) {
        MultiplyByPowerOfTen(whole.get_mpz_t(), mantissa.get_mpz_t(), static_cast<std::uint64_t>(exponent));
    } else {
        DivideByPowerOfTen(whole.get_mpz_t(), mantissa.get_mpz_t(), static_cast<std::uint64_t>(-std::int64_t{exponent}));
    }
    if (!mpz_fits_slong_p(whole.get_mpz_t())) return saturated;
    const long value = mpz_get_si(whole.get_mpz_t());
    if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) return saturated;
    return static_cast<Integer>(value);
}

// basis^exponent as one double; where that double overflows although the big decimal would not,
// it is taken as two smaller powers (whole halves, so a negative basis keeps its sign).
BigDecimal PowerStep(double basis, double exponent) {
    const double power = std::pow(basis, exponent);
    if (std::isinf(power) && std::isfinite(exponent) && std::fabs(exponent) >= 2.0) {
        const double half = std::trunc(exponent / 2.0);
        return PowerStep(basis, half) * PowerStep(basis, exponent - half);
    }
    return BigDecimal(power);
}

// |a| compared with |b|, both non-zero: -1, 0 or 1.
int CompareMagnitudes(const BigDecimal& a, const BigDecimal& b) {
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    if (a.exponent() == b.exponent()) return sign(mpz_cmpabs(a.mantissa().get_mpz_t(), b.mantissa().get_mpz_t()));
    // Where the leading digits stand (from estimates exact or one too high) settles most pairs
    // without scaling a mantissa.
    const auto topA = static_cast<std::int64_t>(mpz_sizeinbase(a.mantissa().get_mpz_t(), 10)) + a.exponent();
    const auto topB = static_cast<std::int64_t>(mpz_sizeinbase(b.mantissa().get_mpz_t(), 10)) + b.exponent();
    if (topA > topB + 1) return 1;
    if (topB > topA + 1) return -1;
    // Close in size, so the exponents differ by no more than the mantissas are long.
    thread_local mpz_class aligned;
    const std::int64_t gap = std::int64_t{a.exponent()} - b.exponent();
    if (gap > 0) {
        MultiplyByPowerOfTen(aligned.get_mpz_t(), a.mantissa().get_mpz_t(), static_cast<std::uint64_t>(gap));
        return sign(mpz_cmpabs(aligned.get_mpz_t(), b.mantissa().get_mpz_t()));
    }
    MultiplyByPowerOfTen(aligned.get_mpz_t(), b.mantissa().get_mpz_t(), static_cast<std::uint64_t>(-gap));
    return -sign(mpz_cmpabs(aligned.get_mpz_t(), a.mantissa().get_mpz_t()));
}

const BigDecimal& One() {
    static const BigDecimal one(1);
    return one;
}

// Digits kept by a division, counted against the length difference of the two mantissas.
constexpr std::int64_t kDivisionDigits = 5;

// A power's mantissa grows by the step power's digits with every step; one past this many digits
// is no amount a game shows or saves, so the exponent is cut to the steps that fit. A step power
// with the mantissa 1 only moves the exponent, which saturates, so it may take many more steps.
constexpr std::int64_t kMaxPowerDigits = 100000;
constexpr std::uint64_t kMaxUnitSteps = std::uint64_t{1} << 62;

// base^count, exact, by squaring: about 2 log2(count) multiplications.
BigDecimal RaisedTo(BigDecimal base, std::uint64_t count) {
    BigDecimal result = 1;
    for (; count > 0; count >>= 1) {
        if (count & 1) result *= base;
        if (count > 1) base *= base;
    }
    return result;
}

}  // namespace

BigDecimal::BigDecimal(double value) {
    if (!std::isfinite(value)) return;
    // Scale by 10 until the product is whole; 10^308 is the last finite scale, where a value
    // still not whole is cut off.
    double scale = 1.0;
    for (std::int32_t decimals = 0;; ++decimals) {
        const double scaled = value * scale;
        const double whole = std::trunc(scaled);
        const double nextScale = scale * 10.0;
        if (scaled - whole == 0.0 || !std::isfinite(nextScale)) {
            mpz_set_d(mantissa_.get_mpz_t(), whole);
            exponent_ = -decimals;
            break;
        }
        scale = nextScale;
    }
    Normalize();
}

BigDecimal::BigDecimal(mpz_class mantissa, std::int32_t exponent) : mantissa_(std::move(mantissa)), exponent_(exponent) {
    Normalize();
}

void BigDecimal::Normalize() {
    mpz_ptr mantissa = mantissa_.get_mpz_t();
    if (mpz_sgn(mantissa) == 0) {
        exponent_ = 0;
        return;
    }
    if (mpz_odd_p(mantissa)) return;
    // The last 19 digits show every trailing zero, unless all of them are zeros: a few are divided
    // out at once, a longer run is left to GMP's general removal.
    std::uint64_t low = mpz_size(mantissa) == 1 ? mpz_getlimbn(mantissa, 0) % kLimbTen : mpz_tdiv_ui(mantissa, kLimbTen);
    std::int64_t zeros = 0;
    if (low == 0) {
        static const mpz_class ten(10);
        zeros = static_cast<std::int64_t>(mpz_remove(mantissa, mantissa, ten.get_mpz_t()));
    } else {
        for (; low % 10 == 0; low /= 10) ++zeros;
        if (zeros == 0) return;
        mpz_divexact_ui(mantissa, mantissa, kSmallPowersOfTen[static_cast<std::size_t>(zeros)]);
    }
    exponent_ = SaturatedExponent(std::int64_t{exponent_} + zeros);
}

std::optional<BigDecimal> BigDecimal::TryParse(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    std::string digits;
    digits.reserve(text.size());
    bool seenPoint = false;
    std::size_t decimals = 0;
    for (char c : text) {
        if (c == '.') {
            if (seenPoint) return std::nullopt;
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            digits.push_back(c);
            if (seenPoint) ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty() || decimals > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    mpz_class mantissa;
    mpz_set_str(mantissa.get_mpz_t(), digits.c_str(), 10);
    if (negative) mpz_neg(mantissa.get_mpz_t(), mantissa.get_mpz_t());
    return BigDecimal(std::move(mantissa), -static_cast<std::int32_t>(decimals));
}

BigDecimal BigDecimal::Parse(std::string_view text) { return TryParse(text).value_or(BigDecimal()); }

BigDecimal BigDecimal::Pow(double basis, double exponent) {
    constexpr double kStep = 100.0;
    if (!std::isfinite(exponent) || std::fabs(exponent) <= kStep) return PowerStep(basis, exponent);
    const double step = exponent < 0.0 ? -kStep : kStep;
    const BigDecimal stepPower = PowerStep(basis, step);
    if (stepPower.IsZero()) return stepPower;
    // Whole steps while more than one step is left, and the rest (at most one step) last.
    const double magnitude = std::fabs(exponent);
    const mpz_srcptr stepMantissa = stepPower.mantissa_.get_mpz_t();
    const std::uint64_t maxSteps = mpz_cmpabs_ui(stepMantissa, 1) == 0
                                       ? kMaxUnitSteps
                                       : static_cast<std::uint64_t>(kMaxPowerDigits / DecimalDigits(stepMantissa));
    // The rest is exact, and keeps the exponent's fraction and parity (and so a negative basis's
    // sign) even where the steps are cut.
    double rest = std::fmod(magnitude, kStep);
    if (rest == 0.0) rest = kStep;
    const double wholeSteps = (magnitude - rest) / kStep;
    const std::uint64_t steps =
        wholeSteps < static_cast<double>(maxSteps) ? static_cast<std::uint64_t>(wholeSteps) : maxSteps;
    return RaisedTo(stepPower, steps) * PowerStep(basis, exponent < 0.0 ? -rest : rest);
}

std::string BigDecimal::ToString() const {
    std::string text;
    ToString(text);
    return text;
}

void BigDecimal::ToString(std::string& text) const {
    text.clear();
    if (IsZero()) {
        text.push_back('0');
        return;
    }
    const std::string_view digits = AbsoluteDigits(mantissa_.get_mpz_t());
    const std::size_t signLength = sign() < 0 ? 1 : 0;
    const std::int64_t integerDigits = static_cast<std::int64_t>(digits.size()) + exponent_;
    if (exponent_ >= 0) {
        text.reserve(signLength + digits.size() + static_cast<std::size_t>(exponent_));
    } else if (integerDigits >= 0) {
        text.reserve(signLength + digits.size() + 2);
    }
    if (signLength) text.push_back('-');
    if (exponent_ >= 0) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent_), '0');
    } else if (integerDigits > 0) {
        const auto split = static_cast<std::size_t>(integerDigits);
        text += digits.substr(0, split);
        text.push_back('.');
        text += digits.substr(split);
    } else if (integerDigits == 0) {
        text += "0.";
        text += digits;
    } else {
        text.push_back('0');
    }
}

BigDecimal::IntegerDigits BigDecimal::LeadingIntegerDigits(std::size_t maxDigits) const {
    const std::string zero = maxDigits > 0 ? "0" : "";
    if (IsZero()) return {zero, 1};
    const std::int64_t mantissaDigits = DecimalDigits(mantissa_.get_mpz_t());
    const std::int64_t count = mantissaDigits + exponent_;
    if (count <= 0) return {zero, 1};
    // The integer part is the mantissa's leading digits, followed by zeros for a positive exponent.
    const auto wanted = static_cast<std::int64_t>(std::min<std::uint64_t>(maxDigits, static_cast<std::uint64_t>(count)));
    const std::int64_t fromMantissa = std::min(wanted, mantissaDigits);
    std::string leading = LeadingDigits(mantissa_.get_mpz_t(), mantissaDigits, fromMantissa);
    leading.append(static_cast<std::size_t>(wanted - fromMantissa), '0');
    return {std::move(leading), count};
}

BigDecimal::operator int() const { return TruncatedInteger<int>(mantissa_, exponent_); }
BigDecimal::operator long() const { return TruncatedInteger<long>(mantissa_, exponent_); }
BigDecimal::operator long long() const { return TruncatedInteger<long long>(mantissa_, exponent_); }

BigDecimal::operator double() const {
    const double value = RoundedToDouble(mantissa_.get_mpz_t()) * std::pow(10.0, exponent_);
    if (IsZero() || (std::isfinite(value) && value != 0.0)) return value;
    // The mantissa or the power of ten left the double range on its own: read the leading
    // digits with their true exponent instead.
    const std::int64_t digits = DecimalDigits(mantissa_.get_mpz_t());
    const std::int64_t kept = std::min<std::int64_t>(digits, 20);
    const std::string text = (sign() < 0 ? "-" : "") + LeadingDigits(mantissa_.get_mpz_t(), digits, kept) + "e" +
                             std::to_string(std::int64_t{exponent_} + digits - kept);
    return std::strtod(text.c_str(), nullptr);
}

BigDecimal::operator float() const { return static_cast<float>(static_cast<double>(*this)); }

BigDecimal BigDecimal::operator-() const {
    BigDecimal negated = *this;
    mpz_neg(negated.mantissa_.get_mpz_t(), negated.mantissa_.get_mpz_t());
    return negated;
}

BigDecimal& BigDecimal::operator+=(const BigDecimal& other) { return Accumulate(other, false); }
BigDecimal& BigDecimal::operator-=(const BigDecimal& other) { return Accumulate(other, true); }

BigDecimal& BigDecimal::Accumulate(const BigDecimal& other, bool subtract) {
    if (other.IsZero()) return *this;
    if (IsZero()) {
        *this = subtract ? -other : other;
        return *this;
    }
    mpz_ptr mantissa = mantissa_.get_mpz_t();
    const std::int64_t gap = std::int64_t{exponent_} - other.exponent_;
    if (gap > 0) {
        // Bring this one down to the other's exponent, then add as equals.
        MultiplyByPowerOfTen(mantissa, mantissa, static_cast<std::uint64_t>(gap));
        exponent_ = other.exponent_;
    }
    AddTimesPowerOfTen(mantissa, other.mantissa_.get_mpz_t(), gap < 0 ? static_cast<std::uint64_t>(-gap) : 0, subtract);
    Normalize();
    return *this;
}

BigDecimal BigDecimal::Combined(const BigDecimal& a, const BigDecimal& b, bool subtract) {
    if (b.IsZero()) return a;
    if (a.IsZero()) return subtract ? -b : b;
    // The operand with the higher exponent is brought down to the other's.
    const bool aHigher = a.exponent_ >= b.exponent_;
    const BigDecimal& higher = aHigher ? a : b;
    const BigDecimal& lower = aHigher ? b : a;
    const auto gap = static_cast<std::uint64_t>(std::int64_t{higher.exponent_} - lower.exponent_);
    BigDecimal result;
    mpz_ptr mantissa = result.mantissa_.get_mpz_t();
    // A power of ten takes under 4 bits a digit; one limb more holds the carry.
    const std::size_t scaledBits = mpz_size(higher.mantissa_.get_mpz_t()) * GMP_NUMB_BITS + 4 * gap;
    const std::size_t lowerBits = mpz_size(lower.mantissa_.get_mpz_t()) * GMP_NUMB_BITS;
    mpz_realloc2(mantissa, std::max(scaledBits, lowerBits) + GMP_NUMB_BITS);
    MultiplyByPowerOfTen(mantissa, higher.mantissa_.get_mpz_t(), gap);
    if (aHigher) {
        (subtract ? mpz_sub : mpz_add)(mantissa, mantissa, b.mantissa_.get_mpz_t());
    } else if (subtract) {
        mpz_sub(mantissa, a.mantissa_.get_mpz_t(), mantissa);
    } else {
        mpz_add(mantissa, mantissa, a.mantissa_.get_mpz_t());
    }
    result.exponent_ = lower.exponent_;
    result.Normalize();
    return result;
}

BigDecimal operator*(const BigDecimal& a, const BigDecimal& b) {
    BigDecimal product;
    if (a.IsZero() || b.IsZero()) return product;
    mpz_ptr mantissa = product.mantissa_.get_mpz_t();
    // Sized for the product and distinct from both factors, so GMP neither copies nor grows it.
    mpz_realloc2(mantissa, (mpz_size(a.mantissa_.get_mpz_t()) + mpz_size(b.mantissa_.get_mpz_t())) * GMP_NUMB_BITS);
    mpz_mul(mantissa, a.mantissa_.get_mpz_t(), b.mantissa_.get_mpz_t());
    product.exponent_ = SaturatedExponent(std::int64_t{a.exponent_} + b.exponent_);
    product.Normalize();
    return product;
}

BigDecimal& BigDecimal::operator*=(const BigDecimal& other) { return *this = *this * other; }

BigDecimal& BigDecimal::operator/=(const BigDecimal& other) { return *this = *this / other; }

BigDecimal operator/(const BigDecimal& a, const BigDecimal& b) {
    if (a.IsZero() || b.IsZero()) return BigDecimal();
    const std::int64_t lengthGap = DecimalDigits(a.mantissa_.get_mpz_t()) - DecimalDigits(b.mantissa_.get_mpz_t());
    const std::int64_t scale = std::max<std::int64_t>(0, kDivisionDigits - lengthGap);
    BigDecimal quotient;
    MultiplyByPowerOfTen(quotient.mantissa_.get_mpz_t(), a.mantissa_.get_mpz_t(), static_cast<std::uint64_t>(scale));
    mpz_tdiv_q(quotient.mantissa_.get_mpz_t(), quotient.mantissa_.get_mpz_t(), b.mantissa_.get_mpz_t());
    quotient.exponent_ = SaturatedExponent(std::int64_t{a.exponent_} - b.exponent_ - scale);
    quotient.Normalize();
    return quotient;
}

BigDecimal& BigDecimal::operator++() {
    if (exponent_ != 0) return *this += One();
    mpz_add_ui(mantissa_.get_mpz_t(), mantissa_.get_mpz_t(), 1);
    Normalize();
    return *this;
}

BigDecimal BigDecimal::operator++(int) {
    BigDecimal before = *this;
    ++*this;
    return before;
}

BigDecimal& BigDecimal::operator--() {
    if (exponent_ != 0) return *this -= One();
    mpz_sub_ui(mantissa_.get_mpz_t(), mantissa_.get_mpz_t(), 1);
    Normalize();
    return *this;
}

BigDecimal BigDecimal::operator--(int) {
    BigDecimal before = *this;
    --*this;
    return before;
}

std::strong_ordering operator<=>(const BigDecimal& a, const BigDecimal& b) {
    const int signA = a.sign();
    const int signB = b.sign();
    if (signA != signB || signA == 0) return signA <=> signB;
    const int magnitude = CompareMagnitudes(a, b);
    return (signA > 0 ? magnitude : -magnitude) <=> 0;
}

std::ostream& operator<<(std::ostream& out, const BigDecimal& value) { return out << value.ToString(); }

void to_json(Json& json, const BigDecimal& value) { json = value.ToString(); }

void from_json(const Json& json, BigDecimal& value) {
    if (!json.is_string()) throw std::invalid_argument("a big decimal is read from its text");
    const std::optional<BigDecimal> parsed = BigDecimal::TryParse(json.get_ref<const std::string&>());
    if (!parsed) throw std::invalid_argument("not a big decimal text");
    value = *parsed;
}

}  // namespace engine
