// Easing curves for tweens: the standard Penner set, mapping elapsed progress 0..1 to eased
// progress (0 at 0 and 1 at 1; Back and Elastic overshoot in between). Back uses the usual
// overshoot of 1.70158, Elastic the same amplitude with a period of 0.3. No custom curves.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// What a new tween uses unless told otherwise (sequences play their timeline linearly).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace engine
