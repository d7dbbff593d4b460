/*
 * Builds one bubble per field from a shared template and drives it by direct references to its
 * parts. OnEnable instantiates it under the world canvas, FindParts looks the parts up by name and
 * PlaceBar sets its position; the other methods then work on those references. Until the bubble
 * exists, each public call does nothing, so callers need no check of their own. Show and Hide run
 * tweens targeted at the bubble's transform, which lets each one cancel the other.
 */
#include "Tools/FarmBubble.h"

#include "Managers/BuildManager.h"
#include "Tools/Number.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

constexpr float kPopScale = 1.1f;
constexpr float kPopSeconds = 0.2f;
constexpr float kSettleSeconds = 0.1f;
constexpr int kIcons = 4;
// The bubble is laid out in world units; its text lines are drawn at this many world units per
// canvas unit so their font sizes read as usual.
constexpr float kLineScale = 0.01f;
const engine::Color kBarBack = engine::Color::FromRGBA32(0x3A, 0x2A, 0x1E);
const engine::Color kBarFill = engine::Color::FromRGBA32(0x6C, 0xD0, 0x4A);

// The size is in canvas units and the scale brings it to world units: 220 by 40 becomes 2.2 by
// 0.4, which fits the bubble's width of 2.4.
ui::Widget AmountLine(std::string name, std::string icon, float y) {
    return ui::Panel(std::move(name))
        .Anchor(ui::Bottom)
        .At(0, y)
        .Size(220, 40)
        .Scale(kLineScale)
        .Children({
            ui::Image("Icon", std::move(icon)).Anchor(ui::Left).Size(40, 40).Raycast(false),
            ui::Text("Text", "", 32).Anchor(ui::Right).Size(170, 40).Align(engine::TextAnchor::MiddleLeft),
        });
}

template <class T>
T* PartOf(engine::GameObject* root, std::string_view path) {
    engine::GameObject* part = root->Find(path);
    return part ? part->GetComponent<T>() : nullptr;
}

}  // namespace

// Made once, on the first call, and shared by every field. The part names here must match the
// paths in FindParts. The pivot at the bottom centre makes the bubble grow upward from its base
// when Show scales it in y.
const engine::Prefab& FarmBubble::Template() {
    static const engine::Prefab prefab("FarmBubble", [](engine::GameObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->set_pivot(engine::Vector2(0.5f, 0));
        rect->set_sizeDelta(engine::Vector2(2.4f, 1.2f));
        std::vector<ui::Widget> icons;
        for (int i = 0; i < kIcons; ++i) {
            icons.push_back(ui::Image("Icon" + std::to_string(i), "icon_farm_" + std::to_string(i))
                                .Anchor(ui::Stretch)
                                .Raycast(false)
                                .Active(i == 0));
        }
        for (const ui::Widget& part : {
                 ui::Image("Bg", "bubble_farm").Anchor(ui::Stretch).Raycast(false),
                 ui::Image("Bar")
                     .Anchor(ui::Bottom)
                     .At(0, 0.1f)
                     .Size(2.f, 0.2f)
                     .Color(kBarBack)
                     .Raycast(false)
                     .Child(ui::Image("Fill")
                                .Anchor(ui::Stretch)
                                .Color(kBarFill)
                                .Fill(engine::Image::FillMethod::Horizontal, 0)
                                .Raycast(false)),
                 ui::Panel("Icons").Anchor(ui::Bottom).At(0, 1.3f).Size(0.6f, 0.6f).Children(std::move(icons)),
                 AmountLine("Pence", "icon_pence", kLineHighY),
                 AmountLine("Copper", "icon_copper", kLineLowY),
             }) {
            part.Build(&root);
        }
    });
    return prefab;
}

// A bubble that already exists is kept when the component is enabled again. If the build manager
// or its world canvas is not there yet, nothing is made and the next enabling tries again.
void FarmBubble::OnEnable() {
    if (UIbar || !bubblePrefab) return;
    BuildManager* build = BuildManager::Instance();
    if (!build || !build->worldCanvas) return;
    UIbar = engine::Instantiate(*bubblePrefab, build->worldCanvas->gameObject());
    UIbar->SetActive(false);
    FindParts();
    PlaceBar(kHeight);
}

void FarmBubble::FindParts() {
    engine::GameObject* bar = UIbar.get();
    slider = PartOf<engine::Image>(bar, "Bar/Fill");
    iconNode = bar->Find("Icons");
    penceNode = bar->Find("Pence");
    copperNode = bar->Find("Copper");
    txtPence = PartOf<engine::Text>(bar, "Pence/Text");
    txtCopper = PartOf<engine::Text>(bar, "Copper/Text");
}

// The position is worked out only when this is called, not each frame, so a field that moves
// leaves its bubble behind. With no main camera the bubble stays straight above the field.
void FarmBubble::PlaceBar(float up) {
    if (!UIbar) return;
    engine::Vector3 position = transform()->position() + engine::Vector3::up() * up;
    if (const engine::Camera* camera = engine::Camera::main()) {
        position -= camera->transform()->forward() * kTowardCamera;
    }
    UIbar->transform()->set_position(position);
}

void FarmBubble::Show() {
    if (!UIbar) return;
    engine::Transform* bar = UIbar->transform();
    UIbar->SetActive(true);
    // Killing a running Hide also drops its final callback, which would otherwise deactivate the
    // bubble just shown. SetTarget below is what lets DOKill find these sequences by the
    // transform.
    engine::DOKill(bar);
    engine::Vector3 scale = bar->localScale();
    scale.y = 0;
    bar->set_localScale(scale);
    engine::DOTween::Sequence()
        .Append(engine::DOScaleY(bar, kPopScale, kPopSeconds))
        .Append(engine::DOScaleY(bar, 1, kSettleSeconds))
        .SetTarget(bar);
}

void FarmBubble::Hide() {
    if (!UIbar) return;
    engine::Transform* bar = UIbar->transform();
    engine::DOKill(bar);
    // The callback holds its own reference to the bubble rather than this component, and tests it
    // because the bubble may be destroyed before the sequence ends.
    engine::Ref<engine::GameObject> shown = UIbar;
    engine::DOTween::Sequence()
        .Append(engine::DOScaleY(bar, kPopScale, kSettleSeconds))
        .Append(engine::DOScaleY(bar, 0, kPopSeconds))
        .AppendCallback([shown] {
            if (shown) shown->SetActive(false);
        })
        .SetTarget(bar);
}

// With 50 pence and 20 copper left the lines sit at 0.9 and 0.5; with copper at 0 its line is
// hidden and pence moves to 0.7, midway between.
void FarmBubble::UpdateBar(double penceLeft, double copperLeft, float percent) {
    const bool both = penceLeft > 0 && copperLeft > 0;
    ShowLine(penceNode, txtPence, penceLeft, both ? kLineHighY : kLineAloneY);
    ShowLine(copperNode, txtCopper, copperLeft, both ? kLineLowY : kLineAloneY);
    if (slider) slider->set_fillAmount(percent);
}

void FarmBubble::ShowLine(engine::GameObject* node, engine::Text* text, double left, float y) {
    if (!node) return;
    node->SetActive(left > 0);
    if (left <= 0) return;
    if (text) text->set_text(Number::Numdispose(engine::BigDecimal(left)));
    engine::Vector3 position = node->transform()->localPosition();
    position.y = y;
    node->transform()->set_localPosition(position);
}

// Fields below 6 keep icon 0, the one the template leaves active. From 6 on, stage 1 shows icon 1
// at the normal height; at other stages field 6 shows icon 2, later fields icon 3, and the bubble
// is raised.
void FarmBubble::RefreshIcon(int farmId, int stage) {
    if (farmId < kFirstLaterFarm) return;
    ShowIcon(0, false);
    if (stage == 1) {
        ShowIcon(1, true);
        return;
    }
    ShowIcon(1, false);
    ShowIcon(farmId == kFirstLaterFarm ? 2 : 3, true);
    PlaceBar(kRaisedHeight);
}

void FarmBubble::ShowIcon(int index, bool shown) {
    if (iconNode && index < iconNode->childCount()) iconNode->GetChild(index)->SetActive(shown);
}

void FarmBubble::DeleteBar() {
    if (UIbar) engine::Destroy(UIbar.get());
}
