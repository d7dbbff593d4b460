// One engine piece worn in battle: its kind, part, quality, level and the amount it adds.
#pragma once

#include "Battle/AttrType.h"

class PlayerController;

class Equip {
public:
    int cfgId = 0;
    int part = 0;  // 1 to 6
    int quality = 0;
    int level = 0;
    AttrType type = AttrType::Atk;
    int num = 0;

    Equip() = default;
    // Takes part, type and amount from the engine tables; an unknown kind or attribute adds nothing.
    Equip(int id, int q, int lv);

    // Gives the amount to the hero: attack, or current health.
    void CheckAdd(PlayerController& player) const;
};
