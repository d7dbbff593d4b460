/*
 * Computes eased progress directly from the curve asked for and the progress t, keeping no state
 * between calls. Evaluate picks the formula, and the helpers above it supply the shapes that
 * several cases share. Many curves come from reflection: an out curve can be had as 1 - in(1 - t),
 * and InOut joins a half-size in curve to its mirror image. Evaluate does not clamp t, so keeping
 * it within 0..1 is up to the caller.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/math/Mathf.h"

namespace engine {

namespace {

constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.f;
constexpr float kOvershoot = 1.70158f;
constexpr float kPeriod = 0.3f;

// Four parabolas of equal steepness; 7.5625 is 2.75 squared, which makes neighbouring arcs meet at
// 1. At t = 2/2.75 the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375. The constant added
// to each arc is its low point.
float OutBounce(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The phase shift that makes an elastic curve of amplitude kOvershoot start at 0.
float ElasticShift(float period) { return period / kTwoPi * std::asin(1.f / kOvershoot); }

float InElastic(float t, float period) {
    // The ends are returned outright because the decay factor is still 2^-10 at t = 0, which would
    // leave a small remainder.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    t -= 1.f;
    return -(kOvershoot * std::pow(2.f, 10.f * t) * std::sin((t - ElasticShift(period)) * kTwoPi / period));
}

float OutElastic(float t, float period) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return kOvershoot * std::pow(2.f, -10.f * t) * std::sin((t - ElasticShift(period)) * kTwoPi / period) + 1.f;
}

// Penner's in-out elastic is not a mirror image: both halves keep the curves' own phase.
float InOutElastic(float t) {
    constexpr float period = kPeriod * 1.5f;
    if (t < 0.5f) return 0.5f * InElastic(2.f * t, period);
    return 0.5f * OutElastic(2.f * t - 1.f, period) + 0.5f;
}

// Runs an "in" curve forwards on the first half and mirrored on the second.
template <class In>
float InOut(float t, In in) {
    // The halves meet at 0.5 as long as in(1) is 1. With a square in curve, t = 0.75 gives 1 - 0.5
    // * in(0.5) = 0.875.
    return t < 0.5f ? 0.5f * in(2.f * t) : 1.f - 0.5f * in(2.f - 2.f * t);
}

float Power(float t, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1.f - Power(1.f - t, n); }

// Negative while t is between 0 and s / (s + 1), about 0.63 for kOvershoot: this is the pull back
// before the move.
float InBack(float t, float s) { return t * t * ((s + 1.f) * t - s); }

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1.f);
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOut(t, [](float x) { return InPower(x, 2); });
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOut(t, [](float x) { return InPower(x, 3); });
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOut(t, [](float x) { return InPower(x, 4); });
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOut(t, [](float x) { return InPower(x, 5); });
        // Without the test, progress 0 would give 2^-10, about 0.001, instead of 0.
        case Ease::InExpo: return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo: return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            return InOut(t, [](float x) { return std::pow(2.f, 10.f * (x - 1.f)); });
        // The root needs t within -1..1; beyond that the result is NaN.
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc: return InOut(t, [](float x) { return 1.f - std::sqrt(1.f - x * x); });
        case Ease::InElastic: return InElastic(t, kPeriod);
        case Ease::OutElastic: return OutElastic(t, kPeriod);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBack: return InBack(t, kOvershoot);
        case Ease::OutBack: return 1.f - InBack(1.f - t, kOvershoot);
        case Ease::InOutBack: return InOut(t, [](float x) { return InBack(x, kOvershoot * 1.525f); });
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, [](float x) { return 1.f - OutBounce(1.f - x); });
    }
    // Every enumerator returns above, so only a value outside the enum gets here, and it eases
    // linearly.
    return t;
}

}  // namespace engine
