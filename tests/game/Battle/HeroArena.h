// The unit arena with a real hero: the hand-off record and the wardrobe it reads its stats from,
// its clothes, engines, gun and weapon rack with the fifty weapon templates and 24 slot markers.
#pragma once

#include <string>

#include "Battle/ClothController.h"
#include "Battle/EquipController.h"
#include "Battle/GunnerController.h"
#include "Battle/PlayerController.h"
#include "Battle/Weapon.h"
#include "Battle/WeaponController.h"
#include "Managers/ClothManager.h"
#include "Managers/FabManager.h"
#include "Scenes/WeaponPrefab.h"
#include "engine/anim/Animator.h"
#include "game/Battle/UnitArena.h"

namespace unit_arena {

class HeroArena {
public:
    explicit HeroArena(test::World& world, BattleMode mode = BattleMode::Stage) : world_(world), arena(world, mode) {
        record = engine::GameObject::Create("FabManager")->AddComponent<FabManager>();
        wardrobe = engine::GameObject::Create("ClothManager")->AddComponent<ClothManager>();
    }

    // The hero at pos; it takes its stats in its first frame and wakes its model and gun 1.5 s later.
    PlayerController* MakeHero(engine::Vector3 pos = {}) {
        engine::GameObject* o = engine::GameObject::Create("Player");
        o->set_tag("Player");
        o->transform()->set_position(pos);
        engine::GameObject* model = engine::GameObject::Create("Model", engine::GameObject::Create("Holder", o));
        model->AddComponent<engine::Animator>();
        engine::GameObject::Create("Gun", engine::GameObject::Create("Fire", model));
        model->SetActive(false);
        engine::GameObject* slots = engine::GameObject::Create("WeaponPoint", o);
        for (int i = 0; i < WeaponController::kSlots; ++i) {
            engine::GameObject::Create("Slot" + std::to_string(i), slots)
                ->transform()
                ->set_localPosition(engine::Vector3(static_cast<float>(i), 1, 0));
        }
        engine::GameObject* rest = engine::GameObject::Create("RestPoint", o);
        o->AddComponent<engine::CharacterController>()->radius = 0.3f;
        o->AddComponent<BuffController>()->buffTemplates = BuffPrefab::All();
        o->AddComponent<ClothController>();
        o->AddComponent<EquipController>();
        o->AddComponent<GunnerController>();
        auto* rack = o->AddComponent<WeaponController>();
        rack->weaponPoint = slots->transform();
        rack->restPoint = rest->transform();
        rack->weaponTemplates = WeaponPrefab::All();
        auto* hero = o->AddComponent<PlayerController>();
        world_.StepFrames(1);
        return hero;
    }

    static WeaponController& RackOf(PlayerController* hero) { return *hero->GetComponent<WeaponController>(); }

    Weapon* Arm(PlayerController* hero, int cfgId, int level) {
        WeaponMeta meta;
        meta.cfgId = cfgId;
        meta.level = level;
        return RackOf(hero).AddWeapon(meta);
    }

private:
    test::World& world_;

public:
    Arena arena;
    FabManager* record = nullptr;
    ClothManager* wardrobe = nullptr;
};

}  // namespace unit_arena
