// The open and close motions of every screen, in one place: a popup pops its panel up from
// nothing, a full screen slides its panel in from below, and a backdrop fades in behind either.
// Motions run on unscaled time, so a screen still moves while the game stands still, and they
// belong to the screen (killed with it, or by the next motion of the same screen).
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Object;
}

// SlideAside: a side panel slides in from the left and back out to it.
enum class ScreenMotionKind { Pop, SlideIn, SlideAside, None };

struct ScreenMotion {
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.15f;
    static constexpr float kBackdropAlpha = 0.6f;
    static constexpr float kBackdropSeconds = 0.2f;
    static constexpr float kSlideDistance = 1920;  // one reference screen height
    static constexpr float kAsideDistance = 400;
    static constexpr float kAsideCloseSeconds = 0.2f;

    // Plays the opening of `panel` (and the backdrop) from its hidden pose to its resting pose.
    // rest is the panel's resting local position.
    static void Open(const engine::Object* owner, ScreenMotionKind kind, engine::Transform* panel, engine::Vector3 rest,
                     engine::Image* backdrop, float backdropAlpha = kBackdropAlpha);
    // Plays the reverse and calls done at its end (at once for None).
    static void Close(const engine::Object* owner, ScreenMotionKind kind, engine::Transform* panel, engine::Vector3 rest,
                      engine::Image* backdrop, std::function<void()> done);
    // The alpha of a graphic, tweened on unscaled time; the fade of backdrops and cells.
    static void Fade(const engine::Object* owner, engine::Graphic* graphic, float alpha, float duration);

    // The entrances of result and reward pieces.
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kOvershoot = 1.1f;
    static constexpr float kDropDip = 20;
    // From scale `from` past full size, then settled.
    static engine::Sequence GrowIn(const engine::Object* owner, engine::Transform* target, float from, bool unscaled);
    // Shown `drop` below its resting height `rest`, rising to it.
    static void RiseIn(const engine::Object* owner, engine::RectTransform* rect, float drop, float rest, bool unscaled);
    // Falls in from `rise` above its place with its text fading in, dips below it and settles;
    // on unscaled time.
    static void DropIn(const engine::Object* owner, engine::Text* title, float rise);
};
