// A monster of the arena. What the battle loop and the arena need of it: its set-up from its id,
// which puts it in the arena's monster set, and the late-wave bonus. Its behaviour grows here.
#pragma once

#include "Battle/CharacterControl.h"

class EnemyController : public CharacterControl {
public:
    int monsterId = 0;

    // Sets the monster up as monster `id` and adds it to the arena's set.
    virtual void Init(int id);
    // +10 % attack and pace, given every 5 s once a stage battle is in its last wave.
    void BonusWave();

    void OnDestroy() override;
};
