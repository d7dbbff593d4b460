// The harvesting blade on the model of the avatar and of the miner robot: a trigger that hits
// every slime it touches, each physics step, for the worker that carries it, with a cutting sound
// at most every half second while the player's sound is on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

class Worker;

class Harvester : public engine::Behaviour {
public:
    engine::Ref<Worker> worker;
    engine::Ref<engine::AudioSource> audioSource;  // its clip is the cutting sound
    float cutTime = 0;

    void Awake() override;
    void OnTriggerStay(engine::Collider* other) override;
};
