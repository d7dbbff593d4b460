/*
 * Builds one small world-space widget per component and animates it purely by scale. OnEnable
 * makes the widget, and ShowBar and HideBar then work on that same object, doing nothing while it
 * is missing. HideBar ends by deactivating it, so ShowBar has to switch it on before it scales.
 */
#include "UI/UpgradeBar.h"

#include "UI/WorldWidget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

// The plate's 120 units times 0.012 make it 1.44 units wide in its parent.
constexpr float kWorldScale = 0.012f;
const engine::Color kPlate = engine::Color::FromRGBA32(0x2E, 0x7D, 0x32);

}  // namespace

const engine::Prefab& UpgradeBar::Template() {
    static const engine::Prefab prefab("UpgradeBar", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();  // a billboard of the world canvas
        ui::Image("Plate", "bar_upgrade")
            .Size(120, 56)
            .Color(kPlate)
            .Child(ui::Image("Arrow", "icon_upgrade").Size(44, 44))
            .Build(&root);
        root.transform()->set_localScale(engine::Vector3::one() * kWorldScale);
    });
    return prefab;
}

void UpgradeBar::OnEnable() {
    // Without this check, enabling the station again would make a second widget.
    if (UIbar) return;
    UIbar = MakeOnWorldCanvas(upgradePrefab ? *upgradePrefab : Template(), transform()->position() + localPos);
    if (UIbar) UIbar->transform()->set_localScale(engine::Vector3::zero());
}

void UpgradeBar::ShowBar() {
    if (!UIbar) return;
    UIbar->SetActive(true);
    UIbar->transform()->set_localScale(engine::Vector3::zero());
    engine::DOScale(UIbar->transform(), kWorldScale, kPopSeconds);
}

void UpgradeBar::HideBar() {
    if (!UIbar) return;
    // The callback holds the widget itself, not this component.
    const engine::Ref<engine::GameObject> bar = UIbar;
    engine::DOScale(UIbar->transform(), 0.f, kPopSeconds).OnComplete([bar] {
        if (bar) bar->SetActive(false);
    });
}
