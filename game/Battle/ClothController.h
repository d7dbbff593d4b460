// The clothes bonuses of a battle character: the hero's come from the clothes it wears (the
// bonus fractions are the wardrobe's own, shared), the duel opponent's from its challenge row.
#pragma once

#include "Managers/GearBonuses.h"
#include "engine/core/Component.h"

class ClothController : public engine::Behaviour {
public:
    static constexpr int kParts = 6;
    static constexpr int kKindsPerPart = 4;

    int atk = 0;
    int hp = 0;
    float atkBonus = 0;
    float hpBonus = 0;
    float defend = 0;

    GearBonuses& bonuses() { return *bonuses_; }
    const GearBonuses& bonuses() const { return *bonuses_; }

    void InitPlayer();
    void InitNPC();
    void AddCrt(int id);

private:
    GearBonuses own_;
    GearBonuses* bonuses_ = &own_;
};
