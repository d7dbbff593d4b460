/*
 * Counts a timer down only while spawning is allowed, so StopSpawn pauses the current wait and
 * StartSpawn resumes it; a frame makes at most one copy.
 */
#include "Tools/Spawn.h"

#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Spawn::Update() {
    if (!CanSpawn) return;
    timer -= engine::Time::deltaTime();
    if (timer > 0) return;
    if (SpawnPrefab) engine::Instantiate(*SpawnPrefab, transform()->position(), engine::Quaternion::identity());
    timer = engine::Random::Range(MinCD, MaxCD);
}

void Spawn::StartSpawn() { CanSpawn = true; }

void Spawn::StopSpawn() { CanSpawn = false; }
