/*
 * Animates the edge decorations of the battle screen by fading a tint, sliding the edge pieces and
 * scaling a large overlay. Start finds the images by child position and clears the tint, so it has
 * to run before the other calls have anything to move. The slides are relative to where the pieces
 * are, which means Show and Hide must alternate. The large overlay is independent of both.
 */
#include "UI/BattleAtmosphere.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kShowDelay = 0.5f;
constexpr float kTintIn = 1.f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kTintOut = 0.5f;
constexpr float kBigShrink = 1.f;
constexpr float kBreathIn = 0.5f;
constexpr float kPulse = 1.2f;
constexpr float kPulseStep = 0.3f;
constexpr int kPulses = 5;

// +1 for an edge anchored at 0, -1 at 1, 0 elsewhere: the inward direction on that axis.
float Inward(float anchorMax) {
    if (anchorMax == 0) return 1;
    if (anchorMax == 1) return -1;
    return 0;
}

}  // namespace

void BattleAtmosphere::Start() {
    // A missing child gives null, and the later methods skip whatever was not found.
    auto imageOf = [this](int child) -> engine::Image* {
        if (transform()->childCount() <= child) return nullptr;
        return transform()->GetChild(child)->GetComponent<engine::Image>();
    };
    image = imageOf(0);
    if (image) {
        // Read before the alpha is cleared on the next line, because Show fades back to this
        // value.
        tintAlpha = image->color.a;
        image->color.a = 0;
    }
    bigImage = imageOf(2);
    horns.clear();
    if (transform()->childCount() > 1)
        for (engine::Image* horn : transform()->GetChild(1)->gameObject()->GetComponentsInChildren<engine::Image>(true))
            horns.emplace_back(horn);
}

// Show and Hide share this with opposite signs. The end point is the current position plus the
// step, so a Hide returns the pieces to rest only after the slide of Show has finished, 1 s after
// its call with the delay included.
void BattleAtmosphere::SlideHorns(bool inward, float delay, bool unscaled) {
    const float sign = inward ? 1.f : -1.f;
    for (const engine::Ref<engine::Image>& horn : horns) {
        if (!horn) continue;
        auto* rect = horn->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // A piece anchored at x = 0 and y = 0.5 moves by (50, 0) when sliding in and by (-50, 0)
        // when sliding out; an axis anchored elsewhere does not move.
        const engine::Vector2 step(Inward(rect->anchorMax().x) * kSlide * sign, Inward(rect->anchorMax().y) * kSlide * sign);
        engine::DOAnchorPos(rect, rect->anchoredPosition() + step, kSlideSeconds).SetDelay(delay).SetUpdate(unscaled);
    }
}

void BattleAtmosphere::Show() {
    if (image) engine::DOFade(image.get(), tintAlpha, kTintIn).SetDelay(kShowDelay);
    SlideHorns(true, kShowDelay, false);
}

// Unscaled time lets the edges leave even while the game's time scale is 0; Show runs on game
// time.
void BattleAtmosphere::Hide() {
    if (image) engine::DOFade(image.get(), 0, kTintOut).SetUpdate(true);
    SlideHorns(false, 0, true);
}

void BattleAtmosphere::ShowBig() {
    if (!bigImage) return;
    bigImage->gameObject()->SetActive(true);
    // The overlay starts at 1.8 times its size and shrinks to fit. It then stays until HideBig.
    bigImage->transform()->set_localScale(engine::Vector3::one() * kBigScale);
    engine::DOScale(bigImage->transform(), 1.f, kBigShrink).SetUpdate(true);
}

void BattleAtmosphere::HideBig() {
    if (bigImage) bigImage->gameObject()->SetActive(false);
}

// The steps add up as 0.5 s in, 5 x (0.3 + 0.3) = 3 s of pulses and 0.3 s out. Unlike ShowBig,
// this runs on game time and hides the overlay by itself.
void BattleAtmosphere::DoBreath() {
    if (!bigImage) return;
    engine::Transform* big = bigImage->transform();
    bigImage->gameObject()->SetActive(true);
    big->set_localScale(engine::Vector3::one() * kBigScale);
    engine::Sequence breath = engine::DOTween::Sequence().Append(engine::DOScale(big, 1.f, kBreathIn));
    for (int i = 0; i < kPulses; ++i)
        breath.Append(engine::DOScale(big, kPulse, kPulseStep)).Append(engine::DOScale(big, 1.f, kPulseStep));
    // The callback keeps its own Ref, so it does not depend on this component when the sequence
    // ends.
    engine::Ref<engine::Image> shown = bigImage;
    breath.Append(engine::DOScale(big, kBigScale, kPulseStep))
        .AppendCallback([shown] {
            if (shown) shown->gameObject()->SetActive(false);
        })
        .SetTarget(this);
}
