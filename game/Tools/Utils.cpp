/*
 * Independent helpers for time texts, distinct random draws and filling in description texts; they
 * keep no state between calls.
 */
#include "Tools/Utils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "Tools/Number.h"
#include "engine/core/Random.h"

namespace {

constexpr int kVariantsPerRun = 3;

}  // namespace

std::string Utils::GetTimeStr(float time, int digit, int type) {
    // Whole seconds, clamped so that every count below fits an int (68 years is plenty).
    constexpr double longest = std::numeric_limits<int>::max();
    const int seconds = time > 0.0f ? static_cast<int>(std::floor(std::min<double>(time, longest))) : 0;
    const bool withHours = digit >= 3;
    // Without hours the minutes are not wrapped: 3725 s gives "62:05", but "01:02:05" with digit
    // 3, or "01h02m05s" with type 1 as well.
    const std::array<int, 3> parts = {seconds / 3600, withHours ? seconds / 60 % 60 : seconds / 60, seconds % 60};
    const std::array<const char*, 3> units = {"h", "m", "s"};

    std::string text;
    for (std::size_t i = withHours ? 0 : 1; i < parts.size(); ++i) {
        if (type != 1 && !text.empty()) text += ':';
        text += Number::FixNumber(parts[i], 2);
        if (type == 1) text += units[i];
    }
    return text;
}

std::vector<int> Utils::GetDifferentCounts(int max, int count) {
    std::vector<int> drawn;
    // Repeats are drawn again, so the cap at max stops the loop from hunting for values that do
    // not exist: max 3 and count 5 give three values.
    const int wanted = std::min(count, max);
    while (static_cast<int>(drawn.size()) < wanted) {
        const int value = engine::Random::Range(0, max);
        if (std::find(drawn.begin(), drawn.end(), value) == drawn.end()) drawn.push_back(value);
    }
    return drawn;
}

// Replaces each run of three bracketed variants with the one at index quality, brackets included:
// "Hit [5][7][9]!" with quality 1 gives "Hit [7]!". A quality outside 0 to 2 drops the run.
std::string Utils::FixWeaponDesc(std::string_view desc, int quality) {
    std::string result;
    std::array<std::string, kVariantsPerRun> variants;
    std::size_t current = 0;
    bool inRun = false;
    for (char c : desc) {
        if (c == '[') inRun = true;
        if (!inRun) {
            result += c;
            continue;
        }
        variants[current] += c;
        if (c != ']') continue;
        // The run ends only at its third "]"; until then every character goes to the current
        // variant, not to the result.
        if (++current < variants.size()) continue;
        if (quality >= 0 && quality < kVariantsPerRun) result += variants[static_cast<std::size_t>(quality)];
        variants = {};
        current = 0;
        inRun = false;
    }
    return result;
}

std::string Utils::FillArg(std::string text, const std::string& arg) {
    // The search resumes after the inserted text, so an argument that itself contains "{0}" cannot
    // loop forever.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + arg.size())) {
        text.replace(at, 3, arg);
    }
    return text;
}
