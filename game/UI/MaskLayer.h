// An input mask screen: it only holds the transform of its mask and has no behaviour.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class MaskLayer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> mask;
};
