// A heart: it heals the hero a twentieth of its health, twice that with weapon 16 at three stars
// or more. It stays on the ground while the hero is unhurt.
#pragma once

#include "Battle/Props/Prop.h"

class HealthProp : public Prop {
public:
    static constexpr float kHealShare = 0.05f;
    static constexpr int kDoublingWeapon = 16;
    static constexpr int kDoublingStars = 3;

    bool IsDrawn() const override { return true; }
    void PickUp() override;

protected:
    bool Waits(const PlayerController& hero) const override;
};
