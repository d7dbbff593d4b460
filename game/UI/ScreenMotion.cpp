#include "UI/ScreenMotion.h"

#include "engine/tween/DOTween.h"

using engine::Ease;

void ScreenMotion::Fade(const engine::Object* owner, engine::Graphic* graphic, float alpha, float duration) {
    if (!graphic) return;
    engine::Ref<engine::Graphic> target(graphic);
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
    engine::DOKill(owner);
    if (backdrop) {
        backdrop->color = engine::Color(0, 0, 0, 0);
        Fade(owner, backdrop, backdropAlpha, kBackdropSeconds);
    }
    if (!panel) return;
    engine::DOKill(panel);
    switch (kind) {
    case ScreenMotionKind::Pop:
        panel->set_localPosition(rest);
        panel->set_localScale(engine::Vector3::zero());
        engine::DOScale(panel, 1.f, kPopSeconds).SetEase(Ease::OutBack).SetUpdate(true);
        break;
    case ScreenMotionKind::SlideIn:
        panel->set_localScale(engine::Vector3::one());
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
    engine::DOTween::Sequence().Append(motion).AppendCallback(std::move(done)).SetUpdate(true).SetTarget(owner);
}
