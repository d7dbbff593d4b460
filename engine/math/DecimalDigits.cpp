#include "engine/math/DecimalDigits.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <gmpxx.h>

namespace engine::decimal {

namespace {

// A magnitude is written by halves: a value below 10^(19 × 2^k) is split by 10^(19 × 2^(k-1))
// into a quotient and a remainder, each written as 19 × 2^(k-1) digits, down to values of
// 2^kLeafLevel limbs, which are cut into 19-digit pieces one division by 10^19 at a time.
constexpr int kLeafLevel = 3;
// The splits' products are quadratic in the limbs, so longer magnitudes (about 9,800 digits and
// up) are written by GMP's own conversion, which is faster there.
constexpr std::size_t kLongestHalved = 512;

// 10^k = 2^k × 5^k, k = 19 × 2^level: a value splits by 10^k as its bits above the k-th split by
// 5^k, whose limbs are fewer (log 5 / log 10, about 0.7), so the product that takes the quotient
// back out of the value is about half as large. The reciprocal floor(2^(64 c) / 5^k), c the limb
// count of the largest value so split, turns the division into two products and a correction or
// two (Barrett's division), where a general division would normalise and invert the divisor again
// on every call.
struct SplitPower {
    std::size_t bits;  // k
    std::vector<mp_limb_t> five;  // 5^k
    std::vector<mp_limb_t> reciprocal;
    mp_size_t reach;  // c
};

std::vector<mp_limb_t> LimbsOf(const mpz_class& value) {
    const mp_limb_t* limbs = mpz_limbs_read(value.get_mpz_t());
    return {limbs, limbs + mpz_size(value.get_mpz_t())};
}

// The split power of a level, kept by the thread once made, so each is raised once however many
// values are written.
const SplitPower& SplitPowerAt(int level) {
    thread_local std::vector<SplitPower> levels;
    while (static_cast<int>(levels.size()) <= level - kLeafLevel) {
        const std::size_t k = std::size_t{kPieceDigits} << (kLeafLevel + levels.size());
        mpz_class five;
        mpz_ui_pow_ui(five.get_mpz_t(), 5, k);
        // The largest value split at this level is below 10^2k, and its bits above the k-th
        // below 5^k × 10^k.
        mpz_class largest;
        mpz_ui_pow_ui(largest.get_mpz_t(), 10, k);
        largest *= five;
        const auto reach = static_cast<mp_size_t>(mpz_size(largest.get_mpz_t()));
        mpz_class reciprocal;
        mpz_setbit(reciprocal.get_mpz_t(), 64 * static_cast<mp_bitcnt_t>(reach));
        mpz_tdiv_q(reciprocal.get_mpz_t(), reciprocal.get_mpz_t(), five.get_mpz_t());
        levels.push_back({k, LimbsOf(five), LimbsOf(reciprocal), reach});
    }
    return levels[static_cast<std::size_t>(level - kLeafLevel)];
}

mp_size_t Trimmed(const mp_limb_t* limbs, mp_size_t count) {
    while (count > 0 && limbs[count - 1] == 0) --count;
    return count;
}

// limbs[0, count) >= power[0, size), both trimmed.
bool AtLeast(const mp_limb_t* limbs, mp_size_t count, const std::vector<mp_limb_t>& power) {
    const auto size = static_cast<mp_size_t>(power.size());
    return count > size || (count == size && mpn_cmp(limbs, power.data(), size) >= 0);
}

// Writes the pieces × 19 digits of a value below 10^(19 × pieces) from the last piece forward,
// using the value up.
void WritePieces(mp_limb_t* value, mp_size_t count, std::size_t pieces, char* out) {
    char* at = out + pieces * kPieceDigits;
    for (count = Trimmed(value, count); count > 0; count = Trimmed(value, count)) {
        // A top limb below 10^19 is the first remainder as it stands, its quotient limb 0.
        mp_size_t i = count;
        std::uint64_t remainder = 0;
        if (value[i - 1] < kPieceTen) {
            remainder = value[--i];
            value[i] = 0;
        }
        while (i-- > 0) {
            const PieceSplit split = DividePiece(remainder, value[i]);
            value[i] = split.quotient;
            remainder = split.remainder;
        }
        at -= kPieceDigits;
        WriteNineteenDigits(remainder, at);
    }
    std::fill(out, at, '0');
}

using Uint128 = unsigned __int128;

// Column by column, so a product that keeps only some of its columns (GMP's own short products
// are not public) multiplies only the limb pairs that reach them.
class ColumnSum {
public:
    void Add(mp_limb_t a, mp_limb_t b) {
        const Uint128 product = static_cast<Uint128>(a) * b;
        low_ += product;
        high_ += low_ < product;
    }
    // The column's limb, the rest carried into the next column.
    mp_limb_t Take() {
        const auto limb = static_cast<mp_limb_t>(low_);
        low_ = (low_ >> 64) | static_cast<Uint128>(high_) << 64;
        high_ = 0;
        return limb;
    }

private:
    Uint128 low_ = 0;
    mp_limb_t high_ = 0;
};

// Columns [from, to) of a × b into product[0, to - from), the columns below `from` left out: the
// result is short of the true one by less than `from` in its second limb.
void MultiplyColumns(mp_limb_t* product, const mp_limb_t* a, mp_size_t an, const mp_limb_t* b, mp_size_t bn,
                     mp_size_t from, mp_size_t to) {
    ColumnSum sum;
    for (mp_size_t column = from; column < to; ++column) {
        const mp_size_t last = std::min(column, an - 1);
#pragma GCC unroll 4
        for (mp_size_t i = std::max<mp_size_t>(0, column - (bn - 1)); i <= last; ++i) sum.Add(a[i], b[column - i]);
        product[column - from] = sum.Take();
    }
}

// Writes the 19 × 2^level digits of a value below 10^(19 × 2^level), zeros in front, using the
// value up; `scratch` holds the quotients and products of the splits below.
void WriteLevel(mp_limb_t* value, mp_size_t count, int level, char* out, mp_limb_t* scratch) {
    count = Trimmed(value, count);
    if (level <= kLeafLevel) {
        WritePieces(value, count, std::size_t{1} << level, out);
        return;
    }
    const SplitPower& split = SplitPowerAt(level - 1);
    const std::size_t halfDigits = std::size_t{kPieceDigits} << (level - 1);
    // The value's bits from the k-th on.
    const auto shiftLimbs = static_cast<mp_size_t>(split.bits / 64);
    const auto shiftBits = static_cast<unsigned>(split.bits % 64);
    mp_limb_t* const high = scratch;
    mp_size_t highCount = std::max<mp_size_t>(count - shiftLimbs, 0);
    if (highCount > 0) {
        if (shiftBits == 0) {
            std::copy_n(value + shiftLimbs, highCount, high);
        } else {
            mpn_rshift(high, value + shiftLimbs, highCount, shiftBits);
        }
        highCount = Trimmed(high, highCount);
    }
    if (!AtLeast(high, highCount, split.five)) {
        std::fill_n(out, halfDigits, '0');
        WriteLevel(value, count, level - 1, out + halfDigits, scratch);
        return;
    }
    // Barrett's estimate floor(floor(high / 2^(64 (m - 1))) × reciprocal / 2^(64 (c - m + 1))), m
    // being the limb count of 5^k, is the quotient or a little below it. The reciprocal's low limbs
    // reach only limbs of the product that are dropped, so it is cut to one limb more than the
    // quotient can have, and the product's columns below the last two under the quotient are left
    // out; each costs at most one more correction.
    const auto size = static_cast<mp_size_t>(split.five.size());
    const auto reciprocalSize = static_cast<mp_size_t>(split.reciprocal.size());
    const mp_limb_t* top = high + (size - 1);
    const mp_size_t topCount = highCount - (size - 1);
    const mp_size_t kept = std::min(topCount + 1, reciprocalSize);
    const mp_size_t quotientColumn = split.reach - (size - 1) - (reciprocalSize - kept);
    constexpr mp_size_t kGuardLimbs = 2;
    const mp_size_t from = std::max<mp_size_t>(quotientColumn - kGuardLimbs, 0);
    mp_limb_t* const estimate = high + highCount;
    MultiplyColumns(estimate, top, topCount, split.reciprocal.data() + (reciprocalSize - kept), kept, from,
                    topCount + kept);
    mp_limb_t* const quotient = estimate + (quotientColumn - from);
    const mp_size_t quotientLimbs = topCount + kept - quotientColumn;
    mp_size_t quotientCount = Trimmed(quotient, quotientLimbs);
    // The rest high - quotient × 5^k is below a few 5^k and below `high`, so it is taken in the low
    // limbs only; the quotient is raised while the rest is 5^k or more.
    mp_limb_t* const product = quotient + quotientLimbs;
    const mp_size_t restSize = std::min(highCount, size + 1);
    MultiplyColumns(product, split.five.data(), size, quotient, quotientCount, 0, restSize);
    mpn_sub_n(high, high, product, restSize);
    for (highCount = Trimmed(high, restSize); AtLeast(high, highCount, split.five);
         highCount = Trimmed(high, highCount)) {
        mpn_sub(high, high, highCount, split.five.data(), size);
        mpn_add_1(quotient, quotient, quotientLimbs, 1);
        quotientCount = Trimmed(quotient, quotientLimbs);
    }
    // The remainder: the rest above the value's low k bits. It is below the value, so a limb
    // carried out of the shift lies within the value's limbs.
    const mp_limb_t lowBits = shiftBits == 0 ? 0 : value[shiftLimbs] & ((mp_limb_t{1} << shiftBits) - 1);
    value[shiftLimbs] = 0;
    if (highCount > 0 && shiftBits == 0) std::copy_n(high, highCount, value + shiftLimbs);
    const mp_limb_t carry =
        highCount > 0 && shiftBits > 0 ? mpn_lshift(value + shiftLimbs, high, highCount, shiftBits) : 0;
    value[shiftLimbs] |= lowBits;
    count = shiftLimbs + std::max<mp_size_t>(highCount, 1);
    if (carry != 0) value[count++] = carry;
    WriteLevel(quotient, quotientCount, level - 1, out, product);
    WriteLevel(value, count, level - 1, out + halfDigits, product);
}

// GMP's conversion, without its text copy: it divides and multiplies in less than quadratic time,
// which pays for magnitudes longer than kLongestHalved.
std::string_view WriteWithGmp(const mp_limb_t* limbs, std::size_t count, std::vector<char>& text) {
    // The conversion uses up its input, so it works on a copy of the limbs.
    thread_local std::vector<mp_limb_t> scratch;
    scratch.assign(limbs, limbs + count);
    scratch.push_back(0);
    const std::size_t room = static_cast<std::size_t>(static_cast<double>(64 * count) * 0.30103) + 2;
    if (text.size() < room) text.resize(room);
    auto* const raw = reinterpret_cast<unsigned char*>(text.data());
    const std::size_t written = mpn_get_str(raw, 10, scratch.data(), static_cast<mp_size_t>(count));
    std::size_t first = 0;
    while (first + 1 < written && raw[first] == 0) ++first;
    // Digit values 0 to 9 never carry from one byte into the next, so eight of them become
    // characters with one 64-bit addition.
    constexpr std::uint64_t kZeroCharacters = 0x3030303030303030;
    std::size_t i = first;
    for (; i + 8 <= written; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, raw + i, 8);
        eight += kZeroCharacters;
        std::memcpy(raw + i, &eight, 8);
    }
    for (; i < written; ++i) text[i] = static_cast<char>('0' + raw[i]);
    return {text.data() + first, written - first};
}

}  // namespace

std::string_view WriteMagnitude(const mp_limb_t* limbs, std::size_t count, std::vector<char>& text) {
    if (count > kLongestHalved) return WriteWithGmp(limbs, count, text);
    // The number of digits or one or two more: log10(2) is a little below 1234 / 4096.
    const std::size_t bits = 64 * count - static_cast<std::size_t>(std::countl_zero(limbs[count - 1]));
    const std::size_t digits = (bits * 1234 >> 12) + 1;
    int level = 0;
    while ((std::size_t{kPieceDigits} << level) < digits) ++level;
    const std::size_t written = std::size_t{kPieceDigits} << level;
    if (text.size() < written) text.resize(written);
    // A split's shifted value, estimate and product take at most three times the limbs of the
    // value it splits and a few more; the splits below it take at most that of half the value.
    thread_local std::vector<mp_limb_t> work;
    const std::size_t need = 8 * count + 8 * static_cast<std::size_t>(level) + 16;
    if (work.size() < need) work.resize(need);
    std::copy_n(limbs, count, work.data());
    WriteLevel(work.data(), static_cast<mp_size_t>(count), level, text.data(), work.data() + count);
    const auto first = static_cast<std::size_t>(std::find_if(text.data(), text.data() + written - 1,
                                                             [](char c) { return c != '0'; }) -
                                                text.data());
    return {text.data() + first, written - first};
}

}  // namespace engine::decimal
