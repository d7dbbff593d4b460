/*
 * Builds the strip's widgets from one shared prefab and writes the yard's progress into them.
 * Awake finds the fill and the two texts by child order, so the list in Template and the indexes
 * in Awake must change together. UpdateTime keeps no state of its own: elapsed time and pile count
 * both come from the caller and have to agree with each other.
 */
#include "Home/StripSmith.h"

#include <string>

#include "Home/SmithHouse.h"
#include "Tools/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

constexpr float kWorldScale = 0.012f;
constexpr int kMaxTickets = SmithHouse::kMaxPiles * SmithHouse::kTicketsPerPile;
const engine::Color kTrack(0.15f, 0.15f, 0.2f, 0.85f);
const engine::Color kFill = engine::Color::FromRGBA32(0xF2, 0xB1, 0x3A);

// Gives null both for a missing child and for a child without the component, which is why each use
// of the fields is guarded.
template <class T>
T* ChildComponent(engine::GameObject* root, int index) {
    return root->childCount() > index ? root->GetChild(index)->GetComponent<T>() : nullptr;
}

}  // namespace

const engine::Prefab& StripSmith::Template() {
    static const engine::Prefab prefab("StripSmith", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();  // a billboard of the world canvas
        const std::vector<ui::Widget> parts{
            ui::Image("Track").Size(240, 44).Color(kTrack),
            ui::Image("Fill").Size(232, 36).Color(kFill).Fill(engine::Image::FillMethod::Horizontal, 0),
            ui::Text("TxtCount", "", 30).Size(220, 40).Outline(engine::Color::black()),
            ui::Text("TxtTime", "", 26).At(0, 44).Size(220, 36).Outline(engine::Color::black()),
        };
        for (const ui::Widget& part : parts) part.Build(&root);
        root.transform()->set_localScale(engine::Vector3::one() * kWorldScale);
    });
    return prefab;
}

void StripSmith::Awake() {
    engine::GameObject* root = gameObject();
    if (!fill) fill = ChildComponent<engine::Image>(root, 1);
    if (!txtCount) txtCount = ChildComponent<engine::Text>(root, 2);
    if (!txtTime) txtTime = ChildComponent<engine::Text>(root, 3);
}

void StripSmith::UpdateTime(float second, int count) {
    const float full = SmithHouse::kMaxPiles * static_cast<float>(SmithHouse::kPileSeconds);
    const std::string max = "/" + std::to_string(kMaxTickets);
    // At 36 * 600 = 21600 seconds the strip reads 180/180 with no time, whatever count was passed.
    if (second >= full) {
        if (fill) fill->set_fillAmount(1);
        if (txtCount) txtCount->set_text(std::to_string(kMaxTickets) + max);
        if (txtTime) txtTime->set_text("");
        return;
    }
    if (fill) fill->set_fillAmount(static_cast<float>(count) / SmithHouse::kMaxPiles);
    if (txtCount) txtCount->set_text(std::to_string(count * SmithHouse::kTicketsPerPile) + max);
    const float pile = static_cast<float>(SmithHouse::kPileSeconds);
    // The next pile is due at (count + 1) * 600 seconds. With count 2 and second 1500 this gives
    // 1200 - 1500 + 600 = 300 seconds left.
    if (txtTime) txtTime->set_text(Utils::GetTimeStr(static_cast<float>(count) * pile - second + pile, 2, 0));
}
