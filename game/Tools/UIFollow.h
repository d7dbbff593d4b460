// Keeps a control over a world object: after each frame's movement it stands at the follower's
// position, one unit toward the camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class UIFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> follower;

    void LateUpdate() override;
};
