// The component on a carrier's model: which worker the model belongs to, whether that is the
// avatar, and the harvesting blade the model swings. The walk's animation event "Smoke" puffs a
// little dust where the model stands (flowers while the avatar wears the running shoes).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Harvester;
class Worker;

class Doll : public engine::Behaviour {
public:
    engine::Ref<Worker> worker;  // the Worker on an ancestor
    bool isPlayer = false;       // the model's grandparent carries the avatar
    engine::Ref<Harvester> harvester;

    void Awake() override;

    void Smoke();
};
