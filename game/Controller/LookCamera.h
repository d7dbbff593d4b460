// Turns a world-space sign or label to face the main camera: when it is enabled and when the scene
// starts, and every frame after that while isUpdate is set.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class LookCamera : public engine::Behaviour {
public:
    bool isUpdate = false;
    // The main camera's node; found when the sign is enabled if the scene left it empty.
    engine::Ref<engine::Transform> cam;

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Face();
};
