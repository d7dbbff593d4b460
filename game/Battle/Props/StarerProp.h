// A star lying on the arena: it scatters far and is not drawn to the hero. Stars picked up are
// counted and announced twenty at a time.
#pragma once

#include "Battle/Props/Prop.h"

class StarerProp : public Prop {
public:
    static constexpr float kScatter = 3.f;
    static constexpr int kGainType = 7;
    static constexpr int kAnnounceAt = 20;

    void PickUp() override;

protected:
    float Scatter() const override { return kScatter; }
};
