/*
 * Each motion here is put in its start pose and then handed to the tween library, tagged with its
 * owner or its panel so that it can be found and killed later. Open and Close first kill what the
 * same screen still has running, so either can cut the other short, while the entrances at the end
 * kill nothing themselves. A close that is cut short does not run its done callback, because that
 * callback is a step of the killed sequence.
 */
#include "UI/ScreenMotion.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/RectTransform.h"

using engine::Ease;

void ScreenMotion::Fade(const engine::Object* owner, engine::Graphic* graphic, float alpha, float duration) {
    if (!graphic) return;
    engine::Ref<engine::Graphic> target(graphic);
    // The reference is tested at each step of the tween, so a graphic that goes away midway is
    // neither read nor written.
    engine::DOFade([target] { return target ? target->color : engine::Color::clear(); },
                   [target](engine::Color c) {
                       if (target) target->color = c;
                   },
                   alpha, duration)
        .SetUpdate(true)
        .SetTarget(owner);
}

void ScreenMotion::Open(const engine::Object* owner, ScreenMotionKind kind, engine::Transform* panel, engine::Vector3 rest,
                        engine::Image* backdrop, float backdropAlpha) {
    // Killing comes before posing; a close still running would otherwise keep moving the panel and
    // then report itself done on a screen that has just opened.
    engine::DOKill(owner);
    if (backdrop) {
        backdrop->color = engine::Color(0, 0, 0, 0);
        Fade(owner, backdrop, backdropAlpha, kBackdropSeconds);
    }
    if (!panel) return;
    // The panel's own opening tweens carry the panel as their target, not the owner, so the kill
    // above does not reach them.
    engine::DOKill(panel);
    switch (kind) {
    case ScreenMotionKind::Pop:
        panel->set_localPosition(rest);
        panel->set_localScale(engine::Vector3::zero());
        engine::DOScale(panel, 1.f, kPopSeconds).SetEase(Ease::OutBack).SetUpdate(true);
        break;
    case ScreenMotionKind::SlideIn:
        panel->set_localScale(engine::Vector3::one());
        // With rest.y at 0 the panel starts at -1920 and rises to 0; x is at rest from the start.
        panel->set_localPosition(rest - engine::Vector3(0, kSlideDistance, 0));
        engine::DOLocalMoveY(panel, rest.y, kSlideSeconds).SetEase(Ease::OutCubic).SetUpdate(true);
        break;
    case ScreenMotionKind::SlideAside:
        panel->set_localScale(engine::Vector3::one());
        panel->set_localPosition(rest - engine::Vector3(kAsideDistance, 0, 0));
        engine::DOLocalMoveX(panel, rest.x, kSlideSeconds).SetUpdate(true);
        break;
    case ScreenMotionKind::None:
        panel->set_localScale(engine::Vector3::one());
        panel->set_localPosition(rest);
        break;
    }
}

void ScreenMotion::Close(const engine::Object* owner, ScreenMotionKind kind, engine::Transform* panel, engine::Vector3 rest,
                         engine::Image* backdrop, std::function<void()> done) {
    engine::DOKill(owner);
    if (panel) engine::DOKill(panel);
    // Here done runs before Close returns and the backdrop is left as it is, so a caller must be
    // ready for the callback within its own call.
    if (kind == ScreenMotionKind::None || !panel) {
        done();
        return;
    }
    const bool aside = kind == ScreenMotionKind::SlideAside;
    if (backdrop) Fade(owner, backdrop, 0, aside ? kAsideCloseSeconds : kCloseSeconds);
    engine::Tween motion =
        kind == ScreenMotionKind::Pop ? engine::DOScale(panel, 0.f, kCloseSeconds).SetEase(Ease::InBack)
        : aside ? engine::DOLocalMoveX(panel, rest.x - kAsideDistance, kAsideCloseSeconds)
                : engine::DOLocalMoveY(panel, rest.y - kSlideDistance, kCloseSeconds).SetEase(Ease::InCubic);
    // The callback follows the motion, which lasts as long as the backdrop's fade, so both have
    // finished when done runs.
    engine::DOTween::Sequence().Append(motion).AppendCallback(std::move(done)).SetUpdate(true).SetTarget(owner);
}

// From 0.5 the scale goes to 1.1 in 0.2 s and back to 1 in 0.1 s. The target must not be null,
// unlike in the other entrances. The sequence is returned so the caller can extend it.
engine::Sequence ScreenMotion::GrowIn(const engine::Object* owner, engine::Transform* target, float from, bool unscaled) {
    target->set_localScale(engine::Vector3::one() * from);
    return engine::DOTween::Sequence()
        .Append(engine::DOScale(target, kOvershoot, kGrowSeconds))
        .Append(engine::DOScale(target, 1.f, kSettleSeconds))
        .SetUpdate(unscaled)
        .SetTarget(owner);
}

void ScreenMotion::RiseIn(const engine::Object* owner, engine::RectTransform* rect, float drop, float rest, bool unscaled) {
    if (!rect) return;
    rect->gameObject()->SetActive(true);
    rect->set_anchoredPosition({rect->anchoredPosition().x, rest - drop});
    engine::DOAnchorPosY(rect, rest, kGrowSeconds).SetUpdate(unscaled).SetTarget(owner);
}

// The resting height is read from the title itself, so it must stand in its place when this is
// called. With a rest of 300 and a rise of 100 it starts at 400, dips to 280 and settles at 300.
void ScreenMotion::DropIn(const engine::Object* owner, engine::Text* title, float rise) {
    if (!title) return;
    auto* rect = title->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float rest = rect->anchoredPosition().y;
    rect->set_anchoredPosition({rect->anchoredPosition().x, rest + rise});
    title->transform()->set_localScale(engine::Vector3::one());
    title->color.a = 0;
    engine::DOTween::Sequence()
        .Append(engine::DOAnchorPosY(rect, rest - kDropDip, kGrowSeconds))
        .Join(engine::DOFade(title, 1, kGrowSeconds))
        .Append(engine::DOAnchorPosY(rect, rest, kSettleSeconds))
        .SetUpdate(true)
        .SetTarget(owner);
}
