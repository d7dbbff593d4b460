/*
 * Builds the bar on the world canvas, keeps refs to its parts and drives them from the machine's
 * calls and the battery's notices. Enabling makes the bar if there is none and subscribes to the
 * battery; disabling stops the alarm and unsubscribes. The alarm is one endless scale sequence,
 * and whether it is active decides what both DoShake and StopShake do. The parts are found by
 * child index, so the template and MakeBar must agree on their order.
 */
#include "UI/ProgressBar.h"

#include "Managers/DropManager.h"
#include "UI/WorldWidget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

// Canvas units per world unit: the bar is some 2.6 units wide over its machine.
constexpr float kWorldScale = 0.012f;
const engine::Color kHighlight(1.f, 0.95f, 0.4f, 0.8f);
const engine::Color kTrack(0.15f, 0.15f, 0.2f, 0.85f);
const engine::Color kFill = engine::Color::FromRGBA32(0x5C, 0xD6, 0x5C);
const engine::Color kFullMark = engine::Color::FromRGBA32(0xE0, 0x3C, 0x3C);
const engine::Color kBoost = engine::Color::FromRGBA32(0x4A, 0xC8, 0xFF);

engine::GameObject* ChildAt(engine::GameObject* bar, int index) {
    // An index past the last child gives null, so a custom template with fewer parts leaves those
    // refs empty and the code using them skips them.
    return bar && bar->childCount() > index ? bar->GetChild(index) : nullptr;
}

template <class T>
T* ChildComponent(engine::GameObject* bar, int index) {
    engine::GameObject* child = ChildAt(bar, index);
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

const engine::Prefab& ProgressBar::Template() {
    static const engine::Prefab prefab("ProgressBar", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();  // a billboard of the world canvas
        // The order here is the child index that MakeBar reads: inserting a part before another
        // shifts the later ones, for instance the count text away from 7.
        const std::vector<ui::Widget> parts{
            ui::Image("Flush").Size(236, 56).Color(kHighlight).Active(false),
            ui::Image("Track").Size(220, 40).Color(kTrack),
            ui::Image("Fill").Size(212, 32).Color(kFill).Fill(engine::Image::FillMethod::Horizontal, 0),
            ui::Image("RedWafer", "icon_full").At(110, 30).Size(40, 40).Color(kFullMark).Active(false),
            ui::Image("Icon").At(-130, 0).Size(56, 56),
            ui::Image("SpeedVfx", "vfx_speed").At(0, 34).Size(220, 24).Color(kBoost).Active(false),
            ui::Image("IconRing").At(-130, 0).Size(64, 64).Color(engine::Color(1, 1, 1, 0.25f)),
            ui::Text("TxtCount", "", 30).Size(200, 40).Outline(engine::Color::black()),
        };
        for (const ui::Widget& part : parts) part.Build(&root);
        root.transform()->set_localScale(engine::Vector3::one() * kWorldScale);
    });
    return prefab;
}

void ProgressBar::OnEnable() {
    if (!UIbar) MakeBar();
    ListenToBattery();
}

// A bar built with the island may wake before the drop manager; it catches up when it starts.
void ProgressBar::Start() { ListenToBattery(); }

void ProgressBar::ListenToBattery() {
    DropManager* drop = DropManager::Instance();
    // OnEnable and Start both come here; a listener id of 0 or more means the subscription exists,
    // so the second call adds no duplicate.
    if (!drop || batteryListener_ >= 0) return;
    batteryListener_ = drop->SubscribeBattery([this](bool on) { ShowBoost(on); });
    // Takes over a boost that was already running before the subscription.
    ShowBoost(drop->batteryDuration > 0);
}

void ProgressBar::OnDisable() {
    StopShake();
    // The callback holds a bare this, so it must not stay subscribed past the disable. Setting the
    // id back to -1 lets the next enable subscribe again.
    if (DropManager* drop = DropManager::Instance(); drop && batteryListener_ >= 0) drop->UnsubscribeBattery(batteryListener_);
    batteryListener_ = -1;
}

void ProgressBar::MakeBar() {
    engine::GameObject* bar =
        MakeOnWorldCanvas(progressPrefab ? *progressPrefab : Template(), transform()->position() + localPos);
    if (!bar) return;
    UIbar = bar;
    flush = ChildAt(bar, 0);
    healthSlider = ChildComponent<engine::Image>(bar, 2);
    redWafer = ChildAt(bar, 3);
    icon = ChildComponent<engine::Image>(bar, 4);
    speedVfx = ChildAt(bar, 5);
    txtCount = ChildComponent<engine::Text>(bar, 7);
    if (icon) icon->set_sprite(sprite);
}

void ProgressBar::ShowBoost(bool on) {
    if (speedVfx) speedVfx->SetActive(on);
}

void ProgressBar::UpdateHealthBar(float progress) {
    if (healthSlider) healthSlider->set_fillAmount(progress);
}

// Raises one of two alarm marks. DoShake(0) on a still bar sets the marks to 1, shows the raw icon
// and starts the pulse; DoShake(1) during that pulse makes them 3 and adds the full mark without a
// second sequence; further calls with either index return early.
void ProgressBar::DoShake(int index) {
    if (!UIbar) return;
    // An idle machine asks every frame; while the pulse runs, a mark it already shows stays.
    const unsigned mark = index <= 0 ? kRawAlarm : kFullAlarm;
    const bool pulsing = seq.IsActive();
    if (pulsing && (marksShown_ & mark)) return;
    // Marks left from an ended pulse are discarded here, since StopShake does not clear them.
    marksShown_ = (pulsing ? marksShown_ : 0u) | mark;
    if (flush) flush->SetActive(true);
    if (index <= 0) {
        if (icon) icon->set_sprite(rawSprite);
    } else if (redWafer) {
        redWafer->SetActive(true);
    }
    if (pulsing) return;
    engine::Transform* bar = UIbar->transform();
    // One cycle takes a second: half a second up to 0.012 * 1.2 = 0.0144, half a second back.
    seq = engine::DOTween::Sequence()
              .Append(engine::DOScale(bar, kWorldScale * kShakeScale, kShakeHalfSeconds).SetEase(engine::Ease::Linear))
              .Append(engine::DOScale(bar, kWorldScale, kShakeHalfSeconds).SetEase(engine::Ease::Linear))
              .SetLoops(-1)
              .SetTarget(this);
    // The count stays hidden until the next UpdateCount, even after the pulse stops.
    if (txtCount) txtCount->gameObject()->SetActive(false);
}

void ProgressBar::StopShake() {
    if (!seq.IsActive()) return;
    seq.Kill();
    // The kill can land in mid-pulse, so the scale is put back by hand.
    if (UIbar) UIbar->transform()->set_localScale(engine::Vector3::one() * kWorldScale);
    if (flush) flush->SetActive(false);
    if (redWafer) redWafer->SetActive(false);
    if (icon) icon->set_sprite(sprite);
}

void ProgressBar::UpdateCount(int count) {
    if (!txtCount) return;
    txtCount->gameObject()->SetActive(true);
    txtCount->set_text(std::to_string(count));
}

void ProgressBar::HideBar() {
    if (!UIbar) return;
    // The callback holds its own Ref to the bar and not this component, so it needs only the bar
    // to be there when the shrink ends.
    const engine::Ref<engine::GameObject> bar = UIbar;
    engine::DOScale(UIbar->transform(), 0.f, kHideSeconds).OnComplete([bar] {
        if (bar) bar->SetActive(false);
    });
}
