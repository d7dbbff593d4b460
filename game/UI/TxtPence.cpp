/*
 * Builds the income text's prefab in code and runs one text's life on screen. Awake finds the
 * label, then Init writes the amount, places and turns the text, and starts the timer that returns
 * it to the pool.
 */
#include "UI/TxtPence.h"

#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

// Canvas units per world unit: the text is some 2.4 units wide over the island.
constexpr float kWorldScale = 0.012f;
const engine::Color kGold = engine::Color::FromRGBA32(0xFF, 0xD5, 0x4A);

}  // namespace

const engine::Prefab& TxtPence::Template() {
    // Built on the first call and shared by later ones, since the prefab is a function static.
    static const engine::Prefab prefab("TxtPence", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();  // a billboard of the world canvas
        ui::Panel("Holder")
            .Size(200, 60)
            .Child(ui::Panel("Panel").Size(200, 60).Children({
                ui::Image("Coin", "icon_pence").Anchor(ui::Left).Size(48, 48),
                ui::Text("Text", "", 44).Anchor(ui::Right).Size(150, 60).Color(kGold).Outline(engine::Color::black()),
            }))
            .Build(&root);
        root.transform()->set_localScale(engine::Vector3::one() * kWorldScale);
        root.AddComponent<TxtPence>();
    });
    return prefab;
}

// Follows the path Template builds: Holder, Panel, then the second child after the coin. If a
// level is absent, txt stays null and Init skips the label.
void TxtPence::Awake() {
    engine::GameObject* holder = gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
    engine::GameObject* panel = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    if (panel && panel->childCount() > 1) txt = panel->GetChild(1)->GetComponent<engine::Text>();
}

void TxtPence::Init(const std::string& str, engine::Vector3 pos) {
    if (!cam) {
        if (engine::Camera* main = engine::Camera::main()) cam = main->transform();
    }
    // Set on each use, so a scale left over from earlier does not carry on.
    transform()->set_localScale(engine::Vector3::one() * kWorldScale);
    if (txt) txt->set_text(str);
    engine::Vector3 toCamera = engine::Vector3::zero();
    if (cam) {
        toCamera = (cam->position() - pos).normalized();
        // Turned against the camera's view direction, not toward its position, so the texts stand
        // parallel to one another. Without a camera the offset below is zero and the text stands
        // at pos.
        transform()->set_forward(-cam->forward());
    }
    transform()->set_position(pos + toCamera * kTowardCamera);
    // The timer dies with the object, so a destroyed text is never recycled.
    Invoke("Recycle", [this] { if (auto* pool = ObjectPoolManager::Instance()) pool->RecycleObj(gameObject()); }, kLifeSeconds);
}
