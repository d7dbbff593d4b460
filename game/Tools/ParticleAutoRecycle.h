// A pooled effect that goes back to the pool by itself once every particle system under it has
// stopped (at once when it has none).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

class ParticleAutoRecycle : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    void Start() override;
    void Update() override;
    // Returns the effect to the pool now.
    void Recycle();
};
