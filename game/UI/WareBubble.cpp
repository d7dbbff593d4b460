/*
 * Shows a stack count in a bubble that rises on an update and sinks again when idle. UpdateBar
 * writes the text and calls Rise, while a repeating CheckHide adds up the idle time and calls
 * Hide. Both movements share the one sequence `seq`, and `state` changes to Shown or Hidden in its
 * closing callback, so during a first rise the state is still Hidden.
 */
#include "UI/WareBubble.h"

#include <string>

#include "UI/WorldWidget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

// Canvas units per world unit: the bubble is some 1.7 units wide.
constexpr float kWorldScale = 0.012f;
const engine::Color kBubble(1.f, 1.f, 1.f, 0.92f);
const engine::Color kInk = engine::Color::FromRGBA32(0x3A, 0x2A, 0x1A);

}  // namespace

const engine::Prefab& WareBubble::Template() {
    static const engine::Prefab prefab("WareBubble", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();  // a billboard of the world canvas
        ui::Image("Bubble", "bubble_stack")
            .Size(140, 64)
            .Color(kBubble)
            .Child(ui::Text("Txt", "", 34).Size(130, 56).Color(kInk))
            .Build(&root);
        root.AddComponent<engine::CanvasGroup>();
        root.transform()->set_localScale(engine::Vector3::one() * kWorldScale);
    });
    return prefab;
}

void WareBubble::OnEnable() {
    if (!UIbar) MakeBar();
}

// Started here and not in OnEnable, so enabling the station again does not add a second repeating
// check.
void WareBubble::Start() { InvokeRepeating("CheckHide", &WareBubble::CheckHide, kCheckInterval, kCheckInterval); }

void WareBubble::MakeBar() {
    engine::GameObject* bar = MakeOnWorldCanvas(progressPrefab ? *progressPrefab : Template(),
                                                transform()->position() + engine::Vector3::up() * kMadeHeight);
    if (!bar) return;
    UIbar = bar;
    canvasGroup = bar->GetComponent<engine::CanvasGroup>();
    // Keeps the bubble invisible until the first update raises it.
    if (canvasGroup) canvasGroup->alpha = 0;
    // Follows the template's fixed shape, root then bubble then text; a template with fewer levels
    // leaves txt unset.
    engine::GameObject* bubble = bar->childCount() > 0 ? bar->GetChild(0) : nullptr;
    if (bubble && bubble->childCount() > 0) txt = bubble->GetChild(0)->GetComponent<engine::Text>();
}

void WareBubble::CheckHide() {
    // A full bubble does not gather idle time, so it stays up until an update makes it less than
    // full.
    if (state != Shown || isFull) return;
    time += kCheckInterval;
    // The comparison is strict: the checks bring time to 0.5, 1.0, 1.5 and 2.0, and the fourth one
    // hides the bubble.
    if (time > kHideAfter) Hide();
}

void WareBubble::UpdateBar(int num, int numMax) {
    if (!UIbar) return;
    // An empty station with no room, 0 of 0, also counts as full.
    isFull = num == numMax;
    if (isFull) engine::LocalizedText::Term(txt.get(), "Full");
    else engine::LocalizedText::Write(txt.get(), std::to_string(num) + "/" + std::to_string(numMax));
    // The new text is already in place, and restarting the rise on rapid updates would keep
    // delaying its end.
    if (state == Hidden && seq.IsActive()) return;  // still rising
    Rise(state != Hiding);
}

void WareBubble::Hide() {
    if (!UIbar) return;
    state = Hiding;
    // Stops a rise in progress, whose callback would otherwise set the state back to Shown.
    seq.Kill();
    seq = Move(kHiddenHeight, 0).AppendCallback([this] { state = Hidden; });
}

void WareBubble::Rise(bool resetTime) {
    seq.Kill();
    seq = Move(kShownHeight, 1).AppendCallback([this, resetTime] {
        state = Shown;
        if (resetTime) time = 0;
    });
}

// Height and fade run side by side; callers append their state change, which therefore comes after
// both.
engine::Sequence WareBubble::Move(float height, float alpha) {
    return engine::DOTween::Sequence()
        .Append(engine::DOMoveY(UIbar->transform(), height, kMoveSeconds))
        .Join(engine::DOFade(canvasGroup.get(), alpha, kMoveSeconds))
        .SetTarget(this);
}
