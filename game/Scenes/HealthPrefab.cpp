/*
 * Makes the templates for floating battle numbers and health bars, and the canvas object the
 * numbers belong to. Number and Bar each create their template on first use and return the same
 * one from then on, whereas BuildNumbers creates a new object on every call and points its manager
 * at the number template. The components find their parts by child order, so widgets can't be
 * reordered freely.
 */
#include "Scenes/HealthPrefab.h"

#include "Battle/HealthUIManager.h"
#include "Battle/TxtHealth.h"
#include "Tools/Colour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

constexpr float kNumberWidth = 320;
constexpr float kNumberHeight = 90;
constexpr float kIconSize = 48;
constexpr float kBarWidth = 120;
constexpr float kBarHeight = 14;
// Bars are drawn in canvas units: a hundredth of a metre each.
constexpr float kBarScale = 0.01f;

void BuildNumber(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(kNumberWidth, kNumberHeight));
    // The content starts at scale 0, so a fresh number is invisible until its scale is raised. The
    // icon sits a quarter of the width left of centre: -320 / 4 = -80.
    ui::Panel("content").Size(kNumberWidth, kNumberHeight).Scale(0).Group(1, false, false).Children({
        ui::Text("txt", "", 50).Size(kNumberWidth, kNumberHeight).Raycast(false).Outline(engine::Color::black())
            .With<engine::Text>([](engine::Text& text) { text.set_supportRichText(true); }),
        ui::Image("icon", "Item/icon_copper").At(-kNumberWidth / 4, 0).Size(kIconSize, kIconSize).Raycast(false),
    }).Build(&root);
    // Added last, so the content with its text and icon already exists when the component arrives.
    root.AddComponent<TxtHealth>();
}

// The root is the bar's backing; its children are the parts the bar reads, in this order.
void BuildBar(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(kBarWidth, kBarHeight));
    auto* backing = root.AddComponent<engine::Image>();
    backing->color = Colour::HexToColor("#202020C0");
    backing->raycastTarget = false;
    // Brings the bar to world size: 120 by 14 units become 1.2 by 0.14 metres. The children are
    // stretched to the root and shrink with it.
    root.transform()->set_localScale(engine::Vector3::one() * kBarScale);
    // Starts full, with a fill of 1, while the armour's fill below starts empty at 0, so a new bar
    // shows health and no armour.
    ui::Image("health").Anchor(ui::Stretch).Size(0, 0).Color(Colour::HexToColor("#E8403A")).Raycast(false)
        .Fill(engine::Image::FillMethod::Horizontal, 1).Build(&root);
    // Built after the health fill and stretched over the same area, so armour is drawn on top of
    // health.
    ui::Panel("armor").Anchor(ui::Stretch).Size(0, 0).Children({
        ui::Image("fill").Anchor(ui::Stretch).Size(0, 0).Color(Colour::HexToColor("#5ADEFF")).Raycast(false)
            .Fill(engine::Image::FillMethod::Horizontal, 0),
    }).Build(&root);
}

}  // namespace

const engine::Prefab& HealthPrefab::Number() {
    static const engine::Prefab prefab("TxtHealth", BuildNumber);
    return prefab;
}

const engine::Prefab& HealthPrefab::Bar() {
    static const engine::Prefab prefab("HealthBar", BuildBar);
    return prefab;
}

HealthUIManager& HealthPrefab::BuildNumbers() {
    engine::GameObject* object = engine::GameObject::Create("HealthUIManager");
    // World space puts the numbers in the scene beside the fighters instead of flat on the screen.
    object->AddComponent<engine::Canvas>()->set_renderMode(engine::RenderMode::WorldSpace);
    auto* numbers = object->AddComponent<HealthUIManager>();
    numbers->txtHealth = &Number();
    return *numbers;
}
