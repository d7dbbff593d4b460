/*
 * Start gathers the particle systems once, inactive ones included, and Update polls them each
 * frame until all have stopped. A system that no longer exists counts as stopped, so it cannot
 * hold the effect back.
 */
#include "Tools/ParticleAutoRecycle.h"

#include <algorithm>

#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void ParticleAutoRecycle::Start() {
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        particleSystems.emplace_back(system);
}

void ParticleAutoRecycle::Update() {
    const bool finished = std::all_of(particleSystems.begin(), particleSystems.end(),
                                      [](const engine::Ref<engine::ParticleSystem>& system) { return !system || system->isStopped(); });
    if (finished) Recycle();
}

// Without a pool the effect is only deactivated, which also ends its polling.
void ParticleAutoRecycle::Recycle() {
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
        pool->RecycleObj(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}
