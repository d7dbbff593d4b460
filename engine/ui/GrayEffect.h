// GrayEffect: greys out the widget tree it sits on. The factor runs from 0 (normal colours) to
// 1 (fully grey); painting desaturates every graphic below by it (by the largest factor when
// several trees nest). The game sets it and reads it back.
#pragma once

#include "engine/core/math/Mathf.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class GrayEffect : public UiBehaviour {
public:
    float factor() const { return factor_; }
    void set_factor(float factor) { factor_ = Mathf::Clamp01(factor); }

    Role uiRole() const override { return Role::Gray; }

private:
    float factor_ = 0;
};

}  // namespace engine
