// A hero stage: shows one hero model by role id under `stage`, turned to face the viewer. It shows
// role 0 on start; Init swaps the model. Its camera draws to the screen as every camera here
// does: there are no off-screen images to render the stage into.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

class ExhibitStage : public engine::Behaviour {
public:
    static constexpr float kTurnDegrees = 145;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> stage;
    std::vector<const engine::Prefab*> bodyPrefabs;  // hero models by role id
    engine::Ref<engine::GameObject> hero;            // the model shown

    void Start() override;
    // An unknown role leaves the model shown as it is.
    void Init(int roleId);
};
