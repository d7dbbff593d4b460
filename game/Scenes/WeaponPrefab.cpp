/*
 * Builds the weapon templates and the shot and hit effects they use, all kept in function statics
 * made on first use. A weapon id selects a template; the template's builder looks up the weapon's
 * row, takes its element and picks the colour, bullet and hit effect from it. All weapons share
 * one animator controller, whose attack state raises the event at which the shot is due. Ids and
 * elements outside their range are clamped, not rejected.
 */
#include "Scenes/WeaponPrefab.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "Battle/Weapon.h"
#include "Data/CfgWeapon.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Shape.h"

namespace {

constexpr float kAttackClip = 0.5f;
// The event comes at 0.4 * 0.5 = 0.2 into the attack, so changing the clip's length moves the shot
// with it.
constexpr float kShotLeaves = 0.4f;  // of the attack clip
// Indexed by element. The length, the two effect arrays and the clamps to 0..3 below have to
// change together.
constexpr std::array<unsigned, 4> kElementColours{0xD8D8D8, 0xF2703A, 0x8FD8F2, 0xF2E04E};

// Splits a 0xRRGGBB number into its bytes: 0xF2703A gives 242, 112, 58.
engine::Color Colour(unsigned rgb) {
    return engine::Color::FromRGBA32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

engine::Shape* AddShape(engine::GameObject& object, engine::ShapeKind kind, float size, unsigned rgb) {
    auto* look = object.AddComponent<engine::Shape>();
    look->kind = kind;
    look->size = engine::Vector3(size, size, size);
    look->color = Colour(rgb);
    return look;
}

std::shared_ptr<const engine::AnimatorController> WeaponAnimation() {
    // An attack can begin from any other state, but a trigger during a running attack does not
    // restart it, so its shot event is not cut off. Exit time 1 lets the clip play to its end
    // before Idle.
    static const auto controller = engine::AnimatorController::Builder()
                                       .Trigger("Attack")
                                       .State("Idle", 1.f).Loop()
                                       .State("Attack", kAttackClip).Event(kShotLeaves, "DoTarget")
                                       .FromAnyState("Attack").If("Attack").CanTransitionToSelf(false)
                                       .Transition("Attack", "Idle").ExitTime(1.f)
                                       .Build();
    return controller;
}

// One shot and one hit effect per element.
const engine::Prefab& Bullet(int element) {
    // Static because weapons keep the address of an element of this array, which must outlive
    // them.
    static const std::array<engine::Prefab, 4> bullets = [] {
        const auto make = [](int e) {
            return engine::Prefab("WeaponBullet" + std::to_string(e), [e](engine::GameObject& root) {
                AddShape(root, engine::ShapeKind::Sphere, 0.3f, kElementColours[static_cast<std::size_t>(e)]);
            });
        };
        return std::array<engine::Prefab, 4>{make(0), make(1), make(2), make(3)};
    }();
    // An element of -1 uses entry 0 and one of 7 uses entry 3.
    return bullets[static_cast<std::size_t>(std::clamp(element, 0, 3))];
}

const engine::Prefab& Hit(int element) {
    static const std::array<engine::Prefab, 4> hits = [] {
        const auto make = [](int e) {
            return engine::Prefab("WeaponHit" + std::to_string(e), [e](engine::GameObject& root) {
                AddShape(root, engine::ShapeKind::Disc, 0.9f, kElementColours[static_cast<std::size_t>(e)]);
            });
        };
        return std::array<engine::Prefab, 4>{make(0), make(1), make(2), make(3)};
    }();
    return hits[static_cast<std::size_t>(std::clamp(element, 0, 3))];
}

void BuildWeapon(engine::GameObject& root, int cfgId) {
    const WeaponData* row = CfgWeapon::Instance().GetData(cfgId);
    // A missing row does not stop the build: the weapon is made with element 0.
    const int element = row ? row->type : 0;
    engine::GameObject* model = engine::GameObject::Create("Model", &root);
    AddShape(*model, engine::ShapeKind::Box, 0.3f, kElementColours[static_cast<std::size_t>(std::clamp(element, 0, 3))]);
    // The muzzle hangs under the model, not the root, so it follows any movement of the model.
    engine::GameObject* muzzle = engine::GameObject::Create("BulletPoint", model);
    muzzle->transform()->set_localPosition(engine::Vector3(0, 0, 0.2f));
    root.AddComponent<engine::Animator>()->set_controller(WeaponAnimation());
    auto* weapon = root.AddComponent<Weapon>();
    weapon->bullet = &Bullet(element);
    weapon->hitAnim = &Hit(element);
}

const std::vector<engine::Prefab>& Templates() {
    static const std::vector<engine::Prefab> templates = [] {
        std::vector<engine::Prefab> made;
        made.reserve(WeaponPrefab::kWeapons);
        for (int id = 1; id <= WeaponPrefab::kWeapons; ++id) {
            // The id is captured by value because the builder outlives the loop variable.
            made.emplace_back("Weapon_" + std::to_string(id), [id](engine::GameObject& root) { BuildWeapon(root, id); });
        }
        return made;
    }();
    return templates;
}

}  // namespace

const engine::Prefab& WeaponPrefab::Template(int cfgId) {
    // Ids start at 1 and the vector at 0: id 1 reads entry 0, id 50 entry 49. An id of 0 is
    // treated as 1, and 60 as 50.
    return Templates()[static_cast<std::size_t>(std::clamp(cfgId, 1, kWeapons) - 1)];
}

std::vector<const engine::Prefab*> WeaponPrefab::All() {
    std::vector<const engine::Prefab*> all;
    // The pointers refer to the static templates, so the caller does not own them and they stay
    // valid after the returned vector is gone.
    for (const engine::Prefab& prefab : Templates()) all.push_back(&prefab);
    return all;
}
