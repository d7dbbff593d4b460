// A copper coin: it scatters a little and shows larger than its model; each one collected raises
// the pence the stage result pays.
#pragma once

#include "Battle/Props/Prop.h"

class CopperProp : public Prop {
public:
    static constexpr float kScatter = 1.f;
    static constexpr float kShownSize = 1.5f;

    void Init() override;
    bool IsDrawn() const override { return true; }
    void PickUp() override;

protected:
    float Scatter() const override { return kScatter; }
};
