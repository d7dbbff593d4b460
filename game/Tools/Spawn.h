// A timed spawner: while it may spawn, it makes a copy of its template where it stands, the first
// at once and each next one after a wait drawn between MinCD and MaxCD seconds.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Prefab;
}  // namespace engine

class Spawn : public engine::Behaviour {
public:
    const engine::Prefab* SpawnPrefab = nullptr;
    float MinCD = 1;
    float MaxCD = 2;
    bool CanSpawn = true;
    float timer = 0;  // seconds to the next copy

    void Update() override;

    void StartSpawn();
    void StopSpawn();
};
