// One status effect on a battle unit: a pooled object under the unit that ticks once a second of
// game time from the moment it appears, deals the damage of burning and poison, and holds the
// stacks of a shield (which never runs out by time).
#pragma once

#include <array>

#include "Battle/BuffType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Prefab;
}

class CharacterControl;

class Buff : public engine::Behaviour {
public:
    static constexpr int kMaxShield = 5;
    static constexpr float kTickSeconds = 1.f;

    BuffType type = BuffType::Non;
    int count = 0;  // ticks left; stacks for Sheild
    float casterAtk = 0;  // the strongest attack that applied it since it appeared
    engine::Ref<CharacterControl> characterControl;
    // [0] shown whenever shield stacks are added, [1] when the last one breaks.
    std::array<const engine::Prefab*, 2> derivatives{};

    void OnEnable() override;
    void OnDisable() override;

    void AddCount(int num, bool isNew, float casterDmg);
    void RemoveCount(int num);
    void UpdateTime();

private:
    void DoTrigger();
    void CheckBuffAdd(bool isNew);
    void CheckBuffRemove();
    // Burn or Poison spreading to the unit's own side, with chance 0.3.
    void Spread(int weaponId);
    void ShowDerivative(int index);
};
