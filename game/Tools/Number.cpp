#include "Tools/Number.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kHeadCharacters = 3;
// Amounts with fewer characters than this are written out whole.
constexpr std::int64_t kShortFormLength = 5;
constexpr const char* kSingleLetterSuffixes[] = {"K", "M", "B", "T"};
constexpr std::int64_t kSingleLetterSteps = 4;
constexpr int kLetters = 26;
// Steps of 10^3 from 10^3 on; the last one, "zz", stands for 10^2040.
constexpr std::int64_t kLastStep = kSingleLetterSteps + kLetters * kLetters - 1;
constexpr std::int64_t kLastStepPower = 3 * (kLastStep + 1);

// K, M, B, T for 10^3 to 10^12, then "aa", "ab", ... "az", "ba" ...
std::string SuffixFor(std::int64_t step) {
    if (step < kSingleLetterSteps) return kSingleLetterSuffixes[step];
    const std::int64_t pairIndex = step - kSingleLetterSteps;
    return {static_cast<char>('a' + pairIndex / kLetters), static_cast<char>('a' + pairIndex % kLetters)};
}

}  // namespace

std::string Number::Numdispose(const BigDecimal& s) {
    const std::string sign = s.sign() < 0 ? "-" : "";
    // Only the leading digits and the length of the integer part matter, never the whole text.
    const BigDecimal::IntegerDigits digits = s.LeadingIntegerDigits(kShortFormLength - 1);
    const std::int64_t length = digits.count + static_cast<std::int64_t>(sign.size());
    if (length < kShortFormLength) return sign + digits.leading;

    const std::int64_t step = (length - 4) / 3;
    if (step > kLastStep) {
        // Past "zz" there are no more letters: count in units of "zz".
        const auto unitDigits = static_cast<std::size_t>(digits.count - kLastStepPower);
        return sign + s.LeadingIntegerDigits(unitDigits).leading + "zz";
    }

    std::string head = (sign + digits.leading).substr(0, kHeadCharacters);
    const auto wholeDigits = static_cast<std::size_t>((length - 1) % 3) + 1;
    if (wholeDigits < kHeadCharacters) {
        head.insert(wholeDigits, ".");
        while (head.size() > wholeDigits && (head.back() == '0' || head.back() == '.')) head.pop_back();
    }
    return head + SuffixFor(step);
}

std::string Number::FixNumber(int num, int digit) {
    std::string text = std::to_string(num);
    if (static_cast<int>(text.size()) < digit) text.insert(0, static_cast<std::size_t>(digit) - text.size(), '0');
    return text;
}

float Number::DecimalNumber(float num, int digit) {
    const auto scale = static_cast<float>(std::pow(10.0, digit));
    // nearbyint rounds ties to even in the default rounding mode.
    return std::nearbyint(num * scale) / scale;
}

BigDecimal Number::Min(std::span<const BigDecimal> values) {
    if (values.empty()) return BigDecimal();
    return *std::min_element(values.begin(), values.end());
}

double Number::Min(std::span<const double> values) {
    if (values.empty()) return 0.0;
    return *std::min_element(values.begin(), values.end());
}
