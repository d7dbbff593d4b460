// A charge a weapon sticks on a unit: 3 s later (game time), or at once when the monster carrying
// it dies, it bursts in fire on the carrier's side around the carrier and goes back to the pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Prefab;
}

class CharacterControl;

class LizardBomb : public engine::Behaviour {
public:
    static constexpr float kFuseSeconds = 3.f;
    static constexpr float kBlastRange = 1.f;

    float atk = 0;  // the explosion's damage
    int quality = 0;  // passed by the laying weapon; the bomb does not use it
    engine::Ref<CharacterControl> parent;
    float timeMax = kFuseSeconds;
    const engine::Prefab* hitAmin = nullptr;  // the explosion

    // Makes one explosion ahead and hands it to the pool, so the first burst takes no new object.
    void Awake() override;
    void Init(CharacterControl* characterControl, int q, float a);
    void DoExplode();
};
