// The poison a shell-lobbing monster leaves where its shell lands: a unit of the hero's side (or
// the duel opponent) that walks onto it is poisoned for three ticks of the monster's attack.
#pragma once

#include "Battle/Trap/Trap.h"

namespace engine {
class Collider;
}

class PoisonPlane : public Trap {
public:
    static constexpr int kTicks = 3;

    float poisonAtk = 0;

    void OnTriggerEnter(engine::Collider* other) override;
};
