// The tech building, a building of the island's scenery: its body (its first child) holds one
// model per season, chosen when it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class TechBuilding : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> body;

    void Awake() override;
    void Start() override;
};
