// The base of the ground traps: every timeMax seconds (game time) it counts a round and fires its
// kind's periodic effect, and at its last round it shrinks away and goes back to the pool. A trap
// whose roundMax is 0 or less stays for the whole battle and fires nothing. Shown again from the
// pool, it starts its rounds over.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Prefab;
}

class Trap : public engine::Behaviour {
public:
    static constexpr float kShrinkSeconds = 0.1f;

    float range = 0;  // radius of the periodic effects
    const engine::Prefab* hitAnim = nullptr;
    float timeMax = 1;  // seconds per round
    float time = 0;
    int roundMax = 0;
    int round = 0;
    bool isNPC = false;  // laid by the duel opponent

    void OnEnable() override;
    void Update() override;
    // The kind's periodic effect; the contact kinds have none.
    virtual void DoAttack() {}
};
