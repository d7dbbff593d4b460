// The perspective camera of the world map: eases its field of view toward a target and moves to
// look at a place on the map.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "engine/render/Camera.h"

class CameraMapController : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> cam;
    engine::Vector3 delta;  // camera position minus the watched place
    float scaleSpeed = 18;  // degrees per second of fixed step
    float targetScale = 45;  // field of view, degrees

    void Awake() override;
    void LateUpdate() override;

    void WatchTarget(const engine::Transform& trans, float duration);
};
