/*
 * Defines the templates for construction signs, bubbles and short effects, each created on the
 * first call of its accessor and shared from then on. Signs and bubbles are small widget trees
 * scaled down to world size, while the effects all come from one helper that adds a shape, a
 * particle burst and a timer. The timer sends a copy back to the pool, and enabling the copy again
 * restarts it. Code that uses the signs and bubbles finds their parts by child index, so the order
 * of the Build calls matters.
 */
#include "Scenes/SitePrefabs.h"

#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Vector3;

namespace {

// Canvas units per world unit, as the other island billboards.
constexpr float kWorldScale = 0.012f;
const Color kGold = Color::FromRGBA32(0xFF, 0xD5, 0x4A);
const Color kBubble(1.f, 1.f, 1.f, 0.92f);
const Color kInk = Color::FromRGBA32(0x3A, 0x2A, 0x1A);
const Color kFill = Color::FromRGBA32(0x5C, 0xD6, 0x5C);

// A pooled effect: a puff that grows while it plays and then goes back to the pool.
class PooledEffect : public engine::Behaviour {
public:
    float lifetime = SitePrefabs::kEffectSeconds;
    float growTo = 1.5f;

    // Runs each time a copy is switched on, so it first clears what an earlier use may have left:
    // the pending timer and the running scale tween. The puff then grows from 0.3 to 1.5 times its
    // size over one second, the same time after which it is recycled.
    void OnEnable() override {
        CancelInvoke("Recycle");
        engine::DOKill(transform());
        transform()->set_localScale(Vector3::one() * 0.3f);
        engine::DOScale(transform(), growTo, lifetime);
        Invoke("Recycle", [this] {
            // Without a pool the copy is just switched off, so the effect still disappears.
            if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
                pool->RecycleObj(gameObject());
            } else {
                gameObject()->SetActive(false);
            }
        }, lifetime);
    }
    // A copy put back early must not be taken back by the timer of its last use.
    void OnDisable() override { CancelInvoke("Recycle"); }
};

// The values are captured by copy because the builder is kept in the prefab and can run after this
// function has returned.
engine::Prefab Effect(const char* name, engine::ShapeKind kind, Vector3 size, Color color, int burst) {
    return engine::Prefab(name, [=](engine::GameObject& root) {
        auto* look = root.AddComponent<engine::Shape>();
        look->kind = kind;
        look->size = size;
        // Raised by half its height, so the shape stands on the object's origin instead of being
        // sunk halfway into the ground.
        look->center = Vector3(0, size.y / 2, 0);
        look->color = color;
        auto* particles = root.AddComponent<engine::ParticleSystem>();
        particles->main.loop = false;
        particles->main.duration = SitePrefabs::kEffectSeconds;
        particles->main.startLifetime = SitePrefabs::kEffectSeconds;
        // With no steady emission, the particles come from the single burst at time 0.
        particles->emission.rateOverTime = 0;
        particles->emission.bursts.push_back({0, burst});
        root.AddComponent<PooledEffect>();
    });
}

}  // namespace

const engine::Prefab& SitePrefabs::Sign() {
    static const engine::Prefab prefab("BuilderSign", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();  // a billboard of the world canvas
        // Built before the amount, which makes the icon child 0 and the text child 1.
        ui::Image("Icon").At(-85, 0).Size(64, 64).Build(&root);
        ui::Text("Amount", "", 44).At(35, 0).Size(170, 70).Color(kGold).Outline(Color::black()).Build(&root);
        // At 0.012 world units per canvas unit, the 170 wide amount text is about 2 units wide in
        // the world.
        root.transform()->set_localScale(Vector3::one() * kWorldScale);
    });
    return prefab;
}

const engine::Prefab& SitePrefabs::BlueprintBubble() {
    static const engine::Prefab prefab("BlueprintBubble", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();  // a billboard of the world canvas
        // The icon and the text are children of the bubble image, not of the root, so the text is
        // reached as child 1 of child 0. Its font size of 60 is scaled by 0.5 and appears as 30.
        ui::Image("Bubble", "bubble_stack")
            .Size(150, 110)
            .Color(kBubble)
            .Children({ui::Image("Icon", "icon_blueprint").At(0, 18).Size(60, 60),
                       ui::Text("Txt", "0/1", 60).At(0, -30).Size(200, 70).Color(kInk).Scale(0.5f)})
            .Build(&root);
        root.AddComponent<engine::CanvasGroup>();
        root.transform()->set_localScale(Vector3::one() * kWorldScale);
    });
    return prefab;
}

const engine::Prefab& SitePrefabs::ConstructionBubble() {
    static const engine::Prefab prefab("ConstructionBubble", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();  // a billboard of the world canvas
        // The fill starts at 0, an empty bar, and is built first so that it stays child 0. The
        // frame is 10 units larger both ways, which leaves a border of 5 on each side.
        ui::Image("Fill").Size(160, 24).Color(kFill).Fill(engine::Image::FillMethod::Horizontal, 0).Build(&root);
        ui::Image("Frame").Size(170, 34).Color(Color(0.15f, 0.15f, 0.2f, 0.6f)).Build(&root);
        root.transform()->set_localScale(Vector3::one() * kWorldScale);
    });
    return prefab;
}

const engine::Prefab& SitePrefabs::Smoke() {
    static const engine::Prefab prefab =
        Effect("SiteSmoke", engine::ShapeKind::Sphere, Vector3(2.5f, 2.f, 2.5f), Color(0.85f, 0.85f, 0.85f, 0.6f), 12);
    return prefab;
}

const engine::Prefab& SitePrefabs::StepUpSmoke() {
    static const engine::Prefab prefab =
        Effect("Smoke_building", engine::ShapeKind::Sphere, Vector3(3.f, 2.5f, 3.f), Color(0.8f, 0.8f, 0.8f, 0.6f), 16);
    return prefab;
}

const engine::Prefab& SitePrefabs::UpgradeVfx() {
    static const engine::Prefab prefab =
        Effect("buildUpgrade", engine::ShapeKind::Cylinder, Vector3(3.2f, 0.2f, 3.2f), Color(1.f, 0.9f, 0.3f, 0.6f), 20);
    return prefab;
}

const engine::Prefab& SitePrefabs::RewardVfx() {
    static const engine::Prefab prefab =
        Effect("RewardVfx", engine::ShapeKind::Sphere, Vector3(0.5f, 0.5f, 0.5f), Color(1.f, 0.84f, 0.3f, 0.8f), 6);
    return prefab;
}

// Asking for the list also creates the templates in it. The pointers stay valid because they refer
// to function statics. The two bubbles are left out, and a new pooled effect has to be added here
// to be prefilled.
std::vector<const engine::Prefab*> SitePrefabs::All() {
    return {&Sign(), &Smoke(), &StepUpSmoke(), &UpgradeVfx(), &RewardVfx()};
}
