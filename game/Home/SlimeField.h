// The island's slime field: the fenced ground with its seasonal looks, its centre and gather zone,
// and the 26 slimes it makes from its template when it wakes (before the save is applied) and
// lists in the island roster. It turns its slimes into their save record and back.
#pragma once

#include "Managers/SlimeFieldMeta.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

namespace engine {
class Prefab;
}  // namespace engine

class SlimeField : public engine::Behaviour {
public:
    static constexpr int kSlimeCount = 26;
    // Spots in the field's local ground plane (x, z) where slimes are born.
    static constexpr engine::Vector2 kSpawnMin{-8, -5};
    static constexpr engine::Vector2 kSpawnMax{6, 5};
    // A wandering slime beyond these turns back to the centre; a fleeing one slides along them.
    static constexpr engine::Vector2 kRoamMin{-8.5f, -5.5f};
    static constexpr engine::Vector2 kRoamMax{6.5f, 5.5f};
    // The fence, around the centre: no slime ever moves beyond it.
    static constexpr engine::Vector2 kFenceMin{-9, -6};
    static constexpr engine::Vector2 kFenceMax{7, 6};

    engine::Ref<engine::Transform> body;     // child 0: one seasonal look per child
    engine::Ref<engine::Transform> trigger;  // child 1: the centre and the gather zone
    const engine::Prefab* slimePrefab = nullptr;

    // A random birth spot, local to the field.
    static engine::Vector3 RandomSpot();

    void Awake() override;
    void Start() override;

    void InitCrops();
    void InitShape();

    SlimeFieldMeta SaveMeta() const;
    // Writes the saved hit points and states into the slimes before they start.
    void LoadMeta(const SlimeFieldMeta& meta);
};
