#include "engine/math/BigDecimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/DecimalDigits.h"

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
constexpr int kLimbDigits = decimal::kPieceDigits;
constexpr std::uint64_t kLimbTen = decimal::kPieceTen;

using Uint128 = unsigned __int128;

// 10^0 to 10^38, every power of ten below 2^128.
constexpr auto kPowersOfTen128 = [] {
    std::array<Uint128, 39> powers{};
    powers[0] = 1;
    for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
    return powers;
}();

// A whole value of up to 128 bits with k trailing decimal zeros is 2^k × 5^k × q: shifting out
// the 2^k and multiplying by the inverse of 5^k modulo 2^128 gives q exactly, and gives a number
// above (2^128 - 1) / 5^k whenever 5^k does not divide. So zeros are tested and divided out with
// shifts and multiplications, no division.
struct FivePowerDivisor {
    int k = 0;
    Uint128 inverse = 0;   // of 5^k modulo 2^128
    Uint128 largest = 0;   // (2^128 - 1) / 5^k
};

constexpr FivePowerDivisor MakeFivePowerDivisor(int k) {
    Uint128 power = 1;
    for (int i = 0; i < k; ++i) power *= 5;
    // Newton's iteration doubles the correct low bits of an inverse each step; any odd number
    // is its own inverse to 3 bits.
    Uint128 inverse = power;
    for (int step = 0; step < 6; ++step) inverse *= 2 - power * inverse;
    return {k, inverse, ~Uint128{0} / power};
}

// A 128-bit value has at most 38 trailing zeros, so these steps from the largest down find them
// all, each taken at most once.
constexpr std::array<FivePowerDivisor, 6> kFivePowerSteps = {
    MakeFivePowerDivisor(32), MakeFivePowerDivisor(16), MakeFivePowerDivisor(8),
    MakeFivePowerDivisor(4),  MakeFivePowerDivisor(2),  MakeFivePowerDivisor(1),
};

// The inverses of 5^0 to 5^55 (every power of five below 2^128) modulo 2^128.
constexpr auto kFivePowerInverses = [] {
    std::array<Uint128, 56> inverses{};
    for (std::size_t k = 0; k < inverses.size(); ++k) inverses[k] = MakeFivePowerDivisor(static_cast<int>(k)).inverse;
    return inverses;
}();

// The trailing binary zeros of a non-zero magnitude.
int BinaryZeros(Uint128 magnitude) {
    const auto low = static_cast<std::uint64_t>(magnitude);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(magnitude >> 64));
}

// Divides the trailing decimal zeros out of a non-zero magnitude; returns how many there were.
int RemoveTrailingZeros(Uint128& magnitude) {
    // Most sums and products end in no zero or in one or two: each of those is tested and divided
    // out with a single multiplication (an odd number ends in no zero).
    constexpr int kZerosTakenSingly = 2;
    const FivePowerDivisor& ten = kFivePowerSteps.back();
    int zeros = 0;
    for (; zeros < kZerosTakenSingly; ++zeros) {
        if (magnitude & 1) return zeros;
        const Uint128 tenth = (magnitude >> 1) * ten.inverse;
        if (tenth > ten.largest) return zeros;
        magnitude = tenth;
    }
    // A longer run, in steps from the largest down. Dividing by 10^k takes exactly k binary zeros
    // away (5^k is odd).
    int binaryZeros = BinaryZeros(magnitude);
    for (const FivePowerDivisor& step : kFivePowerSteps) {
        if (binaryZeros < step.k) continue;
        const Uint128 quotient = (magnitude >> step.k) * step.inverse;
        if (quotient > step.largest) continue;
        magnitude = quotient;
        zeros += step.k;
        binaryZeros -= step.k;
    }
    return zeros;
}

// How many times 5 divides a non-zero magnitude, counted up to `most`.
int FivesIn(Uint128 magnitude, int most) {
    const FivePowerDivisor& five = kFivePowerSteps.back();
    int fives = 0;
    for (; fives < most; ++fives) {
        const Uint128 quotient = magnitude * five.inverse;
        if (quotient > five.largest) break;
        magnitude = quotient;
    }
    return fives;
}

// Divides out of two non-zero factors the tens their product would end in (twos and fives taken
// from the first while it has them), so that the product needs no zeros removed; returns how many.
int RemoveCommonTens(Uint128& first, Uint128& second) {
    const int twosFirst = BinaryZeros(first);
    const int twos = twosFirst + BinaryZeros(second);
    if (twos == 0) return 0;
    const int fivesFirst = FivesIn(first, twos);
    const int tens = std::min(twos, fivesFirst + FivesIn(second, twos - fivesFirst));
    if (tens == 0) return 0;
    const int twosFromFirst = std::min(twosFirst, tens);
    first >>= twosFromFirst;
    second >>= tens - twosFromFirst;
    const int fivesFromFirst = std::min(fivesFirst, tens);
    first *= kFivePowerInverses[static_cast<std::size_t>(fivesFromFirst)];
    second *= kFivePowerInverses[static_cast<std::size_t>(tens - fivesFromFirst)];
    return tens;
}

// magnitude × 10^k into `scaled`; false where that passes 128 bits. Gaps of up to 19 places
// (nearly all: cents against whole amounts) take two 64-bit products, not a general 128-bit one.
bool ScaledWithin128(Uint128 magnitude, std::int64_t k, Uint128& scaled) {
    if (k == 0) {
        scaled = magnitude;
        return true;
    }
    if (k < static_cast<std::int64_t>(kSmallPowerCount)) {
        const std::uint64_t power = kSmallPowersOfTen[static_cast<std::size_t>(k)];
        const Uint128 high = static_cast<Uint128>(static_cast<std::uint64_t>(magnitude >> 64)) * power;
        const Uint128 low = static_cast<Uint128>(static_cast<std::uint64_t>(magnitude)) * power;
        return (high >> 64) == 0 && !__builtin_add_overflow(low, high << 64, &scaled);
    }
    return k < static_cast<std::int64_t>(kPowersOfTen128.size()) &&
           !__builtin_mul_overflow(magnitude, kPowersOfTen128[static_cast<std::size_t>(k)], &scaled);
}

// The four-limb product of two magnitudes of up to two limbs, from their 64-bit halves.
void MultiplyTwoLimbs(Uint128 first, Uint128 second, mp_limb_t* product) {
    const auto low = [](Uint128 value) { return static_cast<std::uint64_t>(value); };
    const Uint128 lowLow = static_cast<Uint128>(low(first)) * low(second);
    const Uint128 lowHigh = static_cast<Uint128>(low(first)) * low(second >> 64);
    const Uint128 highLow = static_cast<Uint128>(low(first >> 64)) * low(second);
    const Uint128 highHigh = static_cast<Uint128>(low(first >> 64)) * low(second >> 64);
    // Each column's sum stays below 2^66, so it fits with its carry.
    const Uint128 second64 = (lowLow >> 64) + low(lowHigh) + low(highLow);
    const Uint128 third64 = (second64 >> 64) + (lowHigh >> 64) + (highLow >> 64) + low(highHigh);
    product[0] = low(lowLow);
    product[1] = low(second64);
    product[2] = low(third64);
    product[3] = low((third64 >> 64) + (highHigh >> 64));
}

// The trailing zeros of a limb's decimal digits; the limb is not 0.
int DecimalZerosOf(std::uint64_t limb) {
    int zeros = 0;
    for (; limb % 10 == 0; limb /= 10) ++zeros;
    return zeros;
}

// Whether 5 divides the number held in limbs[0, count): 2^64 leaves 1 when divided by 5, so the
// number and the sum of its limbs do, and so does each carry out of that sum.
bool DivisibleByFive(const mp_limb_t* limbs, mp_size_t count) {
    std::uint64_t sum = 0;
    std::uint64_t carries = 0;
    for (mp_size_t i = 0; i < count; ++i) carries += __builtin_add_overflow(sum, limbs[i], &sum) ? 1 : 0;
    return (sum % 5 + carries) % 5 == 0;
}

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

// The digits of value written so that they end at `end`; returns where they start.
char* WriteDigits(std::uint64_t value, char* const end) {
    constexpr std::uint64_t kEightDigits = 100000000;
    char* at = end;
    for (; value >= kEightDigits; value /= kEightDigits) {
        at -= 8;
        decimal::WriteEightDigits(static_cast<std::uint32_t>(value % kEightDigits), at);
    }
    for (; value >= 100; value /= 100) {
        at -= 2;
        std::memcpy(at, &decimal::kDigitPairs[2 * (value % 100)], 2);
    }
    if (value >= 10) {
        at -= 2;
        std::memcpy(at, &decimal::kDigitPairs[2 * value], 2);
    } else {
        *--at = static_cast<char>('0' + value);
    }
    return at;
}

struct LastPiece {
    Uint128 quotient;
    std::uint64_t remainder;
};

// value / 10^19 and value % 10^19, through the reciprocal of 10^19.
LastPiece SplitLastPiece(Uint128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    // The reciprocal step takes a high limb below the divisor; a larger one leaves a quotient limb
    // of its own first.
    const decimal::PieceSplit split = decimal::DividePiece(high % kLimbTen, static_cast<std::uint64_t>(value));
    return {static_cast<Uint128>(high / kLimbTen) << 64 | split.quotient, split.remainder};
}

// The most digits a 128-bit magnitude has.
constexpr std::size_t kDigits128 = 39;

// The decimal digits of a 128-bit magnitude, cut into 19-digit pieces, written so that they end
// at `end`; the kDigits128 characters before it are free.
std::string_view DigitsOf(Uint128 rest, char* const end) {
    char* start = end;
    while (rest > std::numeric_limits<std::uint64_t>::max()) {
        const LastPiece split = SplitLastPiece(rest);
        start -= kLimbDigits;
        decimal::WriteNineteenDigits(split.remainder, start);
        rest = split.quotient;
    }
    start = WriteDigits(static_cast<std::uint64_t>(rest), start);
    return {start, static_cast<std::size_t>(end - start)};
}

// How many decimal digits a non-zero magnitude has: log10(2) is about 1233 / 4096, which gives the
// count or one less.
std::size_t DigitCount(Uint128 magnitude) {
    const auto bits = static_cast<std::size_t>(128 - (static_cast<std::uint64_t>(magnitude >> 64) != 0
                                                          ? std::countl_zero(static_cast<std::uint64_t>(magnitude >> 64))
                                                          : 64 + std::countl_zero(static_cast<std::uint64_t>(magnitude))));
    const std::size_t estimate = bits * 1233 >> 12;
    return estimate + (magnitude >= kPowersOfTen128[estimate] ? 1 : 0);
}

// The decimal digits of |value|, written from its limbs into a buffer kept by the thread; valid
// until the next call on that thread. Values of two limbs are written in 128-bit arithmetic.
std::string_view AbsoluteDigits(mpz_srcptr value) {
    thread_local std::vector<char> text(64);
    const std::size_t limbs = mpz_size(value);
    if (limbs <= 2) {
        Uint128 magnitude = mpz_getlimbn(value, 0);
        if (limbs == 2) magnitude |= static_cast<Uint128>(mpz_getlimbn(value, 1)) << 64;
        return DigitsOf(magnitude, text.data() + text.size());
    }
    return decimal::WriteMagnitude(mpz_limbs_read(value), limbs, text);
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

// Divides the trailing decimal zeros out of a non-zero GMP integer; returns how many there were.
// The last 19 digits show every trailing zero, unless all of them are zeros: a few are divided
// out at once, a longer run is left to GMP's general removal.
std::int64_t RemoveTrailingZeros(mpz_ptr mantissa) {
    if (mpz_odd_p(mantissa)) return 0;
    const std::uint64_t low =
        mpz_size(mantissa) == 1 ? mpz_getlimbn(mantissa, 0) % kLimbTen : mpz_tdiv_ui(mantissa, kLimbTen);
    if (low == 0) {
        static const mpz_class ten(10);
        return static_cast<std::int64_t>(mpz_remove(mantissa, mantissa, ten.get_mpz_t()));
    }
    const int zeros = DecimalZerosOf(low);
    if (zeros > 0) mpz_divexact_ui(mantissa, mantissa, kSmallPowersOfTen[static_cast<std::size_t>(zeros)]);
    return zeros;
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
Integer TruncatedInteger(mpz_srcptr mantissa, std::int32_t exponent) {
    if (mpz_sgn(mantissa) == 0) return 0;
    const Integer saturated =
        mpz_sgn(mantissa) < 0 ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
    // The estimate is never below the true digit count, so these two tests never cut a value short.
    const auto estimate = static_cast<std::int64_t>(mpz_sizeinbase(mantissa, 10));
    if (estimate + exponent <= 0) return 0;
    if (estimate + exponent > std::numeric_limits<std::int64_t>::digits10 + 2) return saturated;
    thread_local mpz_class whole;
    if (exponent >= 0) {
        MultiplyByPowerOfTen(whole.get_mpz_t(), mantissa, static_cast<std::uint64_t>(exponent));
    } else {
        DivideByPowerOfTen(whole.get_mpz_t(), mantissa, static_cast<std::uint64_t>(-std::int64_t{exponent}));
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

// |a| × 10^exponentA compared with |b| × 10^exponentB, both non-zero: -1, 0 or 1.
int CompareMagnitudes(mpz_srcptr a, std::int32_t exponentA, mpz_srcptr b, std::int32_t exponentB) {
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    if (exponentA == exponentB) return sign(mpz_cmpabs(a, b));
    // Where the leading digits stand (from estimates exact or one too high) settles most pairs
    // without scaling a mantissa.
    const auto topA = static_cast<std::int64_t>(mpz_sizeinbase(a, 10)) + exponentA;
    const auto topB = static_cast<std::int64_t>(mpz_sizeinbase(b, 10)) + exponentB;
    if (topA > topB + 1) return 1;
    if (topB > topA + 1) return -1;
    // Close in size, so the exponents differ by no more than the mantissas are long.
    thread_local mpz_class aligned;
    const std::int64_t gap = std::int64_t{exponentA} - exponentB;
    if (gap > 0) {
        MultiplyByPowerOfTen(aligned.get_mpz_t(), a, static_cast<std::uint64_t>(gap));
        return sign(mpz_cmpabs(aligned.get_mpz_t(), b));
    }
    MultiplyByPowerOfTen(aligned.get_mpz_t(), b, static_cast<std::uint64_t>(-gap));
    return -sign(mpz_cmpabs(aligned.get_mpz_t(), a));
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

BigDecimal::MantissaView::MantissaView(const BigDecimal& value)
    : pointer_(value.OnHeap() ? &value.heap_ : mpz_roinit_n(&inline_, value.limbs_, value.size_)) {}

BigDecimal::BigDecimal(const BigDecimal& other) : exponent_(other.exponent_), size_(other.size_) {
    if (other.OnHeap()) {
        mpz_init_set(&heap_, &other.heap_);
    } else {
        std::copy_n(other.limbs_, kInlineLimbs, limbs_);
    }
}

BigDecimal::BigDecimal(BigDecimal&& other) noexcept : exponent_(other.exponent_), size_(other.size_) {
    if (other.OnHeap()) {
        heap_ = other.heap_;  // the limbs change hands
        other.size_ = 0;
        other.exponent_ = 0;
        std::fill_n(other.limbs_, kInlineLimbs, 0);
    } else {
        std::copy_n(other.limbs_, kInlineLimbs, limbs_);
    }
}

BigDecimal& BigDecimal::operator=(const BigDecimal& other) {
    if (this == &other) return *this;
    if (OnHeap() && other.OnHeap()) {
        mpz_set(&heap_, &other.heap_);  // reuses this value's limbs
        exponent_ = other.exponent_;
        return *this;
    }
    ReleaseHeap();
    return *this = BigDecimal(other);
}

BigDecimal& BigDecimal::operator=(BigDecimal&& other) noexcept {
    if (this == &other) return *this;
    ReleaseHeap();
    exponent_ = other.exponent_;
    size_ = other.size_;
    if (other.OnHeap()) {
        heap_ = other.heap_;
        other.size_ = 0;
        other.exponent_ = 0;
        std::fill_n(other.limbs_, kInlineLimbs, 0);
    } else {
        std::copy_n(other.limbs_, kInlineLimbs, limbs_);
    }
    return *this;
}

BigDecimal::~BigDecimal() { ReleaseHeap(); }

void BigDecimal::ReleaseHeap() {
    if (!OnHeap()) return;
    mpz_clear(&heap_);
    size_ = 0;
    std::fill_n(limbs_, kInlineLimbs, 0);
}

void BigDecimal::SetSmall(Uint128 magnitude, bool negative, std::int64_t exponent) {
    ReleaseHeap();
    if (magnitude == 0) {
        exponent_ = 0;
        size_ = 0;
        std::fill_n(limbs_, kInlineLimbs, 0);
        return;
    }
    exponent += RemoveTrailingZeros(magnitude);
    exponent_ = SaturatedExponent(exponent);
    limbs_[0] = static_cast<mp_limb_t>(magnitude);
    limbs_[1] = static_cast<mp_limb_t>(magnitude >> 64);
    limbs_[2] = 0;
    limbs_[3] = 0;
    const std::int32_t count = limbs_[1] != 0 ? 2 : 1;
    size_ = negative ? -count : count;
}

void BigDecimal::NormalizeLimbs(mp_size_t count, bool negative, std::int64_t exponent) {
    while (limbs_[count - 1] == 0) --count;
    // Three or four limbs: the zeros are read from the last 19 digits and divided out with GMP's
    // exact division, a run of 19 at a time.
    while (count > 2 && (limbs_[0] & 1) == 0 && DivisibleByFive(limbs_, count)) {
        const mp_limb_t low = mpn_mod_1(limbs_, count, kLimbTen);
        const int zeros = low == 0 ? kLimbDigits : DecimalZerosOf(low);
        mpn_divexact_1(limbs_, limbs_, count, kSmallPowersOfTen[static_cast<std::size_t>(zeros)]);
        while (limbs_[count - 1] == 0) --count;
        exponent += zeros;
        if (zeros < kLimbDigits) break;
    }
    if (count <= 2) {
        SetSmall(Magnitude128(), negative, exponent);
        return;
    }
    exponent_ = SaturatedExponent(exponent);
    size_ = static_cast<std::int32_t>(negative ? -count : count);
}

void BigDecimal::Adopt(mpz_ptr value, std::int64_t exponent) {
    if (mpz_sgn(value) == 0) {
        SetSmall(0, false, 0);
        return;
    }
    exponent += RemoveTrailingZeros(value);
    const auto count = static_cast<mp_size_t>(mpz_size(value));
    if (count <= kInlineLimbs) {
        ReleaseHeap();
        std::fill_n(limbs_, kInlineLimbs, 0);
        std::copy_n(mpz_limbs_read(value), count, limbs_);
        if (count <= 2) {
            SetSmall(Magnitude128(), mpz_sgn(value) < 0, exponent);
            return;
        }
        size_ = static_cast<std::int32_t>(mpz_sgn(value) < 0 ? -count : count);
    } else {
        if (!OnHeap()) {
            mpz_init(&heap_);
            size_ = kOnHeap;
        }
        mpz_swap(&heap_, value);
    }
    exponent_ = SaturatedExponent(exponent);
}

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
            thread_local mpz_class mantissa;
            mpz_set_d(mantissa.get_mpz_t(), whole);
            Adopt(mantissa.get_mpz_t(), -decimals);
            break;
        }
        scale = nextScale;
    }
}

BigDecimal::BigDecimal(const mpz_class& mantissa, std::int32_t exponent) {
    thread_local mpz_class copy;
    mpz_set(copy.get_mpz_t(), mantissa.get_mpz_t());
    Adopt(copy.get_mpz_t(), exponent);
}

std::optional<BigDecimal> BigDecimal::TryParse(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    thread_local std::string digits;
    digits.clear();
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
    const std::int64_t exponent = -static_cast<std::int64_t>(decimals);
    BigDecimal value;
    if (digits.size() < kPowersOfTen128.size()) {
        // Fewer than 39 digits fit 128 bits.
        Uint128 magnitude = 0;
        for (char c : digits) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        value.SetSmall(magnitude, negative, exponent);
        return value;
    }
    thread_local mpz_class mantissa;
    mpz_set_str(mantissa.get_mpz_t(), digits.c_str(), 10);
    if (negative) mpz_neg(mantissa.get_mpz_t(), mantissa.get_mpz_t());
    value.Adopt(mantissa.get_mpz_t(), exponent);
    return value;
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
    const MantissaView stepMantissa(stepPower);
    const std::uint64_t maxSteps = mpz_cmpabs_ui(stepMantissa.get(), 1) == 0
                                       ? kMaxUnitSteps
                                       : static_cast<std::uint64_t>(kMaxPowerDigits / DecimalDigits(stepMantissa.get()));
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
    if (IsZero()) {
        text.assign(1, '0');
        return;
    }
    const std::size_t signLength = sign() < 0 ? 1 : 0;
    if (FitsTwoLimbs() && exponent_ >= 0) {
        // A whole amount of two limbs (most of them) is written straight into the text.
        const Uint128 magnitude = Magnitude128();
        const std::size_t count = DigitCount(magnitude);
        text.resize(signLength + count + static_cast<std::size_t>(exponent_));
        char* const digitsEnd = text.data() + signLength + count;
        DigitsOf(magnitude, digitsEnd);
        if (signLength) text.front() = '-';
        std::fill(digitsEnd, text.data() + text.size(), '0');
        return;
    }
    char small[kDigits128];
    const std::string_view digits = FitsTwoLimbs() ? DigitsOf(Magnitude128(), small + kDigits128)
                                                   : AbsoluteDigits(MantissaView(*this).get());
    const std::int64_t integerDigits = static_cast<std::int64_t>(digits.size()) + exponent_;
    // The whole length first, so the text is sized once and its pieces copied in.
    std::string_view head = digits;  // before the point
    std::string_view tail;           // after it
    std::size_t zeros = 0;           // after the digits of a whole number
    if (exponent_ >= 0) {
        zeros = static_cast<std::size_t>(exponent_);
    } else if (integerDigits > 0) {
        head = digits.substr(0, static_cast<std::size_t>(integerDigits));
        tail = digits.substr(head.size());
    } else if (integerDigits == 0) {
        head = "0";
        tail = digits;
    } else {
        head = "0";
    }
    text.resize(signLength + head.size() + zeros + (tail.empty() ? 0 : 1 + tail.size()));
    char* at = text.data();
    if (signLength) *at++ = '-';
    at = std::copy(head.begin(), head.end(), at);
    at = std::fill_n(at, zeros, '0');
    if (!tail.empty()) {
        *at++ = '.';
        std::copy(tail.begin(), tail.end(), at);
    }
}

BigDecimal::IntegerDigits BigDecimal::LeadingIntegerDigits(std::size_t maxDigits) const {
    const std::string zero = maxDigits > 0 ? "0" : "";
    if (IsZero()) return {zero, 1};
    const MantissaView mantissa(*this);
    const std::int64_t mantissaDigits = DecimalDigits(mantissa.get());
    const std::int64_t count = mantissaDigits + exponent_;
    if (count <= 0) return {zero, 1};
    // The integer part is the mantissa's leading digits, followed by zeros for a positive exponent.
    const auto wanted = static_cast<std::int64_t>(std::min<std::uint64_t>(maxDigits, static_cast<std::uint64_t>(count)));
    const std::int64_t fromMantissa = std::min(wanted, mantissaDigits);
    std::string leading = LeadingDigits(mantissa.get(), mantissaDigits, fromMantissa);
    leading.append(static_cast<std::size_t>(wanted - fromMantissa), '0');
    return {std::move(leading), count};
}

BigDecimal::operator int() const { return TruncatedInteger<int>(MantissaView(*this).get(), exponent_); }
BigDecimal::operator long() const { return TruncatedInteger<long>(MantissaView(*this).get(), exponent_); }
BigDecimal::operator long long() const { return TruncatedInteger<long long>(MantissaView(*this).get(), exponent_); }

BigDecimal::operator double() const {
    const MantissaView mantissa(*this);
    const double value = RoundedToDouble(mantissa.get()) * std::pow(10.0, exponent_);
    if (IsZero() || (std::isfinite(value) && value != 0.0)) return value;
    // The mantissa or the power of ten left the double range on its own: read the leading
    // digits with their true exponent instead.
    const std::int64_t digits = DecimalDigits(mantissa.get());
    const std::int64_t kept = std::min<std::int64_t>(digits, 20);
    const std::string text = (sign() < 0 ? "-" : "") + LeadingDigits(mantissa.get(), digits, kept) + "e" +
                             std::to_string(std::int64_t{exponent_} + digits - kept);
    return std::strtod(text.c_str(), nullptr);
}

BigDecimal::operator float() const { return static_cast<float>(static_cast<double>(*this)); }

BigDecimal BigDecimal::operator-() const {
    BigDecimal negated = *this;
    if (negated.OnHeap()) {
        mpz_neg(&negated.heap_, &negated.heap_);
    } else {
        negated.size_ = -negated.size_;
    }
    return negated;
}

BigDecimal& BigDecimal::operator+=(const BigDecimal& other) {
    AssignSum(*this, other, false);
    return *this;
}

BigDecimal& BigDecimal::operator-=(const BigDecimal& other) {
    AssignSum(*this, other, true);
    return *this;
}

bool BigDecimal::TryAssignSmallSum(const BigDecimal& a, const BigDecimal& b, bool subtract) {
    // The operand with the higher exponent is brought down to the other's.
    const bool aHigher = a.exponent_ >= b.exponent_;
    const BigDecimal& higher = aHigher ? a : b;
    const BigDecimal& lower = aHigher ? b : a;
    const std::int64_t gap = std::int64_t{higher.exponent_} - lower.exponent_;
    Uint128 scaled;
    if (!ScaledWithin128(higher.Magnitude128(), gap, scaled)) return false;
    const bool negativeA = a.size_ < 0;
    const bool negativeB = (b.size_ < 0) != subtract;
    const bool higherNegative = aHigher ? negativeA : negativeB;
    const bool lowerNegative = aHigher ? negativeB : negativeA;
    const Uint128 rest = lower.Magnitude128();
    const std::int64_t exponent = lower.exponent_;
    if (higherNegative == lowerNegative) {
        Uint128 sum;
        if (__builtin_add_overflow(scaled, rest, &sum)) return false;
        SetSmall(sum, higherNegative, exponent);
    } else if (scaled >= rest) {
        SetSmall(scaled - rest, higherNegative, exponent);
    } else {
        SetSmall(rest - scaled, lowerNegative, exponent);
    }
    return true;
}

void BigDecimal::AssignSum(const BigDecimal& a, const BigDecimal& b, bool subtract) {
    if (b.IsZero()) {
        if (this != &a) *this = a;
        return;
    }
    if (a.IsZero()) {
        *this = subtract ? -b : b;
        return;
    }
    if (a.FitsTwoLimbs() && b.FitsTwoLimbs() && TryAssignSmallSum(a, b, subtract)) return;
    // Through GMP, into a mantissa kept by the thread: a sum that fits is copied out of it, a
    // longer one trades limbs with this value, so neither allocates once they have grown.
    thread_local mpz_class sum;
    mpz_ptr mantissa = sum.get_mpz_t();
    const bool aHigher = a.exponent_ >= b.exponent_;
    const MantissaView viewA(a);
    const MantissaView viewB(b);
    const auto gap = static_cast<std::uint64_t>(aHigher ? std::int64_t{a.exponent_} - b.exponent_
                                                        : std::int64_t{b.exponent_} - a.exponent_);
    MultiplyByPowerOfTen(mantissa, (aHigher ? viewA : viewB).get(), gap);
    if (aHigher) {
        (subtract ? mpz_sub : mpz_add)(mantissa, mantissa, viewB.get());
    } else if (subtract) {
        mpz_sub(mantissa, viewA.get(), mantissa);
    } else {
        mpz_add(mantissa, mantissa, viewA.get());
    }
    Adopt(mantissa, std::min(a.exponent_, b.exponent_));
}

BigDecimal operator*(const BigDecimal& a, const BigDecimal& b) {
    BigDecimal product;
    if (a.IsZero() || b.IsZero()) return product;
    std::int64_t exponent = std::int64_t{a.exponent_} + b.exponent_;
    const bool negative = a.sign() != b.sign();
    if (a.FitsTwoLimbs() && b.FitsTwoLimbs()) {
        Uint128 first = a.Magnitude128();
        Uint128 second = b.Magnitude128();
        exponent += RemoveCommonTens(first, second);
        if ((first >> 64) == 0 && (second >> 64) == 0) {
            product.SetSmall(first * second, negative, exponent);
        } else {
            MultiplyTwoLimbs(first, second, product.limbs_);
            product.NormalizeLimbs(BigDecimal::kInlineLimbs, negative, exponent);
        }
        return product;
    }
    if (!a.OnHeap() && !b.OnHeap() && std::abs(a.size_) + std::abs(b.size_) <= BigDecimal::kInlineLimbs) {
        // GMP's limb product straight into the result's own limbs.
        const bool aLonger = std::abs(a.size_) >= std::abs(b.size_);
        const BigDecimal& longer = aLonger ? a : b;
        const BigDecimal& shorter = aLonger ? b : a;
        const mp_size_t count = std::abs(longer.size_) + std::abs(shorter.size_);
        mpn_mul(product.limbs_, longer.limbs_, std::abs(longer.size_), shorter.limbs_, std::abs(shorter.size_));
        product.NormalizeLimbs(count, negative, exponent);
        return product;
    }
    thread_local mpz_class mantissa;
    mpz_mul(mantissa.get_mpz_t(), BigDecimal::MantissaView(a).get(), BigDecimal::MantissaView(b).get());
    product.Adopt(mantissa.get_mpz_t(), exponent);
    return product;
}

BigDecimal& BigDecimal::operator*=(const BigDecimal& other) { return *this = *this * other; }

BigDecimal& BigDecimal::operator/=(const BigDecimal& other) { return *this = *this / other; }

BigDecimal operator/(const BigDecimal& a, const BigDecimal& b) {
    if (a.IsZero() || b.IsZero()) return BigDecimal();
    const BigDecimal::MantissaView dividend(a);
    const BigDecimal::MantissaView divisor(b);
    const std::int64_t lengthGap = DecimalDigits(dividend.get()) - DecimalDigits(divisor.get());
    const std::int64_t scale = std::max<std::int64_t>(0, kDivisionDigits - lengthGap);
    thread_local mpz_class mantissa;
    MultiplyByPowerOfTen(mantissa.get_mpz_t(), dividend.get(), static_cast<std::uint64_t>(scale));
    mpz_tdiv_q(mantissa.get_mpz_t(), mantissa.get_mpz_t(), divisor.get());
    BigDecimal quotient;
    quotient.Adopt(mantissa.get_mpz_t(), std::int64_t{a.exponent_} - b.exponent_ - scale);
    return quotient;
}

BigDecimal& BigDecimal::operator++() { return *this += One(); }

BigDecimal BigDecimal::operator++(int) {
    BigDecimal before = *this;
    ++*this;
    return before;
}

BigDecimal& BigDecimal::operator--() { return *this -= One(); }

BigDecimal BigDecimal::operator--(int) {
    BigDecimal before = *this;
    --*this;
    return before;
}

bool operator==(const BigDecimal& a, const BigDecimal& b) {
    if (a.exponent_ != b.exponent_ || a.size_ != b.size_) return false;
    if (a.OnHeap()) return mpz_cmp(&a.heap_, &b.heap_) == 0;
    return std::equal(a.limbs_, a.limbs_ + BigDecimal::kInlineLimbs, b.limbs_);
}

std::strong_ordering operator<=>(const BigDecimal& a, const BigDecimal& b) {
    const int signA = a.sign();
    const int signB = b.sign();
    if (signA != signB || signA == 0) return signA <=> signB;
    int magnitude = 0;
    if (a.exponent_ == b.exponent_ && a.FitsTwoLimbs() && b.FitsTwoLimbs()) {
        const Uint128 magnitudeA = a.Magnitude128();
        const Uint128 magnitudeB = b.Magnitude128();
        magnitude = (magnitudeA > magnitudeB) - (magnitudeA < magnitudeB);
    } else {
        magnitude = CompareMagnitudes(BigDecimal::MantissaView(a).get(), a.exponent_, BigDecimal::MantissaView(b).get(),
                                      b.exponent_);
    }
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
