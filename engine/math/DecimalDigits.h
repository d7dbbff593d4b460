// Decimal digits of binary magnitudes: the 19-digit pieces of 64-bit limbs, cut and written with
// multiplications instead of divisions, and the whole text of a magnitude of any length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <gmp.h>

namespace engine::decimal {

// The largest power of ten in a 64-bit limb, and its digits.
inline constexpr int kPieceDigits = 19;
inline constexpr std::uint64_t kPieceTen = 10000000000000000000u;

// Dividing by 10^19 through its reciprocal (Möller and Granlund's division by an invariant
// integer, which needs a divisor with its top bit set, as 10^19 has): two multiplications
// instead of a 128-bit division.
inline constexpr std::uint64_t kPieceTenReciprocal =
    static_cast<std::uint64_t>(~static_cast<unsigned __int128>(0) / kPieceTen);

struct PieceSplit {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// (high × 2^64 + low) / 10^19 and its remainder, for high below 10^19.
inline PieceSplit DividePiece(std::uint64_t high, std::uint64_t low) {
    using Uint128 = unsigned __int128;
    const Uint128 estimate =
        static_cast<Uint128>(kPieceTenReciprocal) * high + ((static_cast<Uint128>(high + 1) << 64) | low);
    auto quotient = static_cast<std::uint64_t>(estimate >> 64);
    std::uint64_t remainder = low - quotient * kPieceTen;
    if (remainder > static_cast<std::uint64_t>(estimate)) {
        --quotient;
        remainder += kPieceTen;
    }
    if (remainder >= kPieceTen) {
        ++quotient;
        remainder -= kPieceTen;
    }
    return {quotient, remainder};
}

inline constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The 8 digits of a value below 10^8, zeros in front, written at `at`. The value is turned into
// the fraction value / 10^6 with 57 bits after the point; each digit pair is then the whole part,
// and multiplying what is left by 100 brings up the next (one multiplication a pair, no division;
// the rounded-up scale is exact for every value below 10^8).
inline void WriteEightDigits(std::uint32_t value, char* at) {
    constexpr int kPoint = 57;
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << kPoint) - 1;
    std::uint64_t scaled = value * ((std::uint64_t{1} << kPoint) / 1000000 + 1);
#pragma GCC unroll 4
    for (int pair = 0; pair < 4; ++pair) {
        std::memcpy(at + 2 * pair, &kDigitPairs[2 * (scaled >> kPoint)], 2);
        scaled = (scaled & kFraction) * 100;
    }
}

// The 19 digits of a value below 10^19, zeros in front, written at `at`.
inline void WriteNineteenDigits(std::uint64_t value, char* at) {
    constexpr std::uint64_t kSixteenDigits = 10000000000000000;
    constexpr std::uint64_t kEightDigits = 100000000;
    const auto top = static_cast<std::uint32_t>(value / kSixteenDigits);  // below 1000
    const std::uint64_t rest = value % kSixteenDigits;
    at[0] = static_cast<char>('0' + top / 100);
    std::memcpy(at + 1, &kDigitPairs[2 * (top % 100)], 2);
    WriteEightDigits(static_cast<std::uint32_t>(rest / kEightDigits), at + 3);
    WriteEightDigits(static_cast<std::uint32_t>(rest % kEightDigits), at + 11);
}

// The digits of the non-zero magnitude limbs[0, count), without leading zeros, written into
// `text` (grown where it is too short); the view is valid until `text` changes.
std::string_view WriteMagnitude(const mp_limb_t* limbs, std::size_t count, std::vector<char>& text);

}  // namespace engine::decimal
