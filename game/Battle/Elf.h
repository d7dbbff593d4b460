// A weapon spirit: a wandering bullet laid by a spirit weapon whose hits apply the spirit's own
// effect (by spiritId) instead of plain damage. It keeps its weapon's list of spirits in flight,
// and when the last of its kind disappears the weapon summons its spirits again. The object pool
// hands an idle spirit out again without deactivating it first, so it keeps going.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterControl;
class Weapon;

class Elf : public engine::Behaviour {
public:
    static constexpr float kSplashRange = 1.f;
    static constexpr float kChainFactor = 0.8f;
    static constexpr int kChainHops = 4;
    static constexpr float kHopSeconds = 0.2f;
    static constexpr float kHopLift = 0.5f;

    int spiritId = 0;  // from the spirit's template
    engine::Ref<Weapon> weapon;

    void Init(Weapon* w);
    void Hit(CharacterControl* character, float atk);
    void OnDisable() override;

private:
    void Chain(CharacterControl& victim, float atk);
};
