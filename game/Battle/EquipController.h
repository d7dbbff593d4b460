// The hero's rack of six engine pieces in battle, one per part; only the scene's test list fills it.
#pragma once

#include <array>

#include "Battle/Equip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerController;

class EquipController : public engine::Behaviour {
public:
    static constexpr int kParts = 6;

    engine::Ref<PlayerController> player;  // found on first use: the hero is added after the rack
    std::array<Equip, kParts> equipList{};

    void Init() {}
    void InitInPlay() {}
    // A piece of an unknown part is not worn.
    void AddEquip(int cfgId, int quality, int level);
};
