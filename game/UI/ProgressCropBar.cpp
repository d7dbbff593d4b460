#include "UI/ProgressCropBar.h"

#include "Managers/BuildManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

constexpr const char* kHideBar = "HideBar";
// World units: the bar is a billboard at scale 1 on the world canvas.
constexpr engine::Vector2 kBarSize{1.2f, 0.16f};
const engine::Color kBack(0.1f, 0.1f, 0.1f, 0.7f);
const engine::Color kFill = engine::Color::FromRGBA32(0x6B, 0xD1, 0x5A);

}  // namespace

const engine::Prefab& ProgressCropBar::Template() {
    static const engine::Prefab prefab("ProgressCropBar", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->set_sizeDelta(kBarSize);
        root.AddComponent<engine::Image>()->color = kBack;
        ui::Image("Fill").Anchor(ui::Stretch).Color(kFill).Fill(engine::Image::FillMethod::Horizontal).Build(&root);
    });
    return prefab;
}

void ProgressCropBar::OnEnable() {
    const BuildManager* build = BuildManager::Instance();
    engine::Canvas* canvas = build ? build->worldCanvas.get() : nullptr;
    if (!progressPrefab || !canvas) return;
    engine::GameObject* bar = engine::Instantiate(*progressPrefab, canvas->gameObject());
    UIbar = bar;
    if (bar->childCount() > 0) healthSlider = bar->GetChild(0)->GetComponent<engine::Image>();
    bar->SetActive(false);
    if (const engine::Camera* camera = engine::Camera::main())
        bar->transform()->set_forward(-camera->transform()->forward());
}

// A hidden bar shows nothing: it is placed again once it shows.
void ProgressCropBar::LateUpdate() {
    engine::GameObject* bar = UIbar.get();
    if (bar && bar->activeSelf()) Place(*bar);
}

// Owners mostly stand still: the bar is placed again only once its owner, the bar itself or the
// offset changed.
void ProgressCropBar::Place(engine::GameObject& bar) {
    engine::Transform* barPose = bar.transform();
    if (placed_.bar == bar.handle() && placed_.ownerVersion == transform()->worldVersion() &&
        placed_.barVersion == barPose->worldVersion() && placed_.offset.x == localPos.x &&
        placed_.offset.y == localPos.y && placed_.offset.z == localPos.z)
        return;
    barPose->set_position(transform()->position() + localPos);
    placed_ = {bar.handle(), transform()->worldVersion(), barPose->worldVersion(), localPos};
}

void ProgressCropBar::OnDestroy() { StopHiding(); }

void ProgressCropBar::UpdateHealthBar(float progress) {
    StopHiding();
    if (healthSlider) healthSlider->set_fillAmount(progress);
    engine::GameObject* bar = UIbar.get();
    if (!bar) return;
    if (progress <= 0) {
        bar->SetActive(false);
        return;
    }
    bar->transform()->set_localScale(engine::Vector3::one());
    bar->SetActive(true);
    // Shown after this frame's late update, it stands over its owner all the same.
    Place(*bar);
    Invoke(kHideBar, &ProgressCropBar::HideBar, kShowSeconds);
}

void ProgressCropBar::HideBar() {
    engine::GameObject* bar = UIbar.get();
    if (!bar) return;
    const engine::Ref<engine::GameObject> shrinking(bar);
    engine::DOScale(bar->transform(), 0.f, kShrinkSeconds).OnComplete([shrinking] {
        if (shrinking) shrinking->SetActive(false);
    });
}

// A change while the bar shrinks keeps it up: the shrink is dropped with the pending hide.
void ProgressCropBar::StopHiding() {
    CancelInvoke(kHideBar);
    if (UIbar) engine::DOKill(UIbar->transform());
}
