// An ally of the hero. The part the battle loop reads: its kind, and that it is in the arena's
// minion set exactly while enabled.
#pragma once

#include "Battle/CharacterControl.h"

// Statues and hurtable minions can be targeted by monsters; the others cannot.
enum class MinionType : int { Statue = 0, Hurtable = 1, Unhurtable = 2, Ghost = 3 };

class MinionController : public CharacterControl {
public:
    MinionType minionType = MinionType::Statue;

    void OnEnable() override;
    void OnDisable() override;
};
