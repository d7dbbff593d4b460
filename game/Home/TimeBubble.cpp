/*
 * Slides and fades a label between two fixed poses, with isShow ensuring that repeated Show or
 * Hide calls do not restart the motion. Awake expects the text as child 0, as Template builds it.
 * Start must record originY before any move, since both poses derive from it.
 */
#include "Home/TimeBubble.h"

#include "UI/WorldWidget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

const engine::Prefab& TimeBubble::Template() {
    static const engine::Prefab prefab("TimeBubble", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        ui::Text("Txt", "", 40).Size(200, 60).Color(engine::Color(0.15f, 0.15f, 0.2f)).Build(&root);
        root.AddComponent<engine::CanvasGroup>();
        root.AddComponent<TimeBubble>();
        root.transform()->set_localScale(engine::Vector3::one() * kWorldWidgetScale);
    });
    return prefab;
}

void TimeBubble::Awake() {
    if (transform()->childCount() > 0) txtTime = transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

void TimeBubble::Start() {
    originY = transform()->position().y;
    // Set to true so that Hide gets past its own guard; otherwise the label would stay visible at
    // the start.
    isShow = true;
    Hide();
}

void TimeBubble::OnDestroy() { seq.Kill(); }

void TimeBubble::Move(float y, float alpha) {
    // Ends a move still under way, so a quick Show after Hide does not leave two tweens pulling in
    // opposite directions. Targets are absolute, so interruptions cause no drift.
    seq.Kill();
    seq = engine::DOTween::Sequence().SetTarget(this).Append(engine::DOMoveY(transform(), y, kSeconds));
    if (canvasGroup) seq.Join(engine::DOFade(canvasGroup.get(), alpha, kSeconds));
}

void TimeBubble::Hide() {
    if (!isShow) return;
    isShow = false;
    Move(originY - kSink, 0);
}

void TimeBubble::Show() {
    if (isShow) return;
    isShow = true;
    Move(originY, 1);
}

void TimeBubble::UpdateTime(const std::string& str) {
    if (txtTime) txtTime->set_text(str);
}
