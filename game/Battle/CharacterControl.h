// The base of every battle unit: the hero, the monsters and the minions. The smallest part the
// battle loop and the arena read (health and the bonuses the loop raises); the damage routine
// grows it.
#pragma once

#include "engine/core/Component.h"

class CharacterControl : public engine::Behaviour {
public:
    float hpMax = 0;
    float hp = 0;  // dead at 0 or below
    float atk = 0;
    float armor = 0;
    float baseAtk = 0;
    float atkBonus = 0;  // atk = baseAtk x (1 + atkBonus)
    float moveBonus = 0;
};
