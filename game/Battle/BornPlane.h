// The spawn marker: the battle puts it down where a monster will appear, and 0.9 s later (game
// time) it brings the monster of its id in from the pool, counts it on the HUD and goes back to
// the pool itself.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class BornPlane : public engine::Behaviour {
public:
    static constexpr std::string_view kPoolKey = "Monster_born";
    static constexpr std::string_view kMonsterPrefix = "Monster_";
    static constexpr float kSummonDelay = 0.9f;

    int monsterId = 0;

    void Init(int id);
    void DoSummon();
};
