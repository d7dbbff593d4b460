// A station's upgrade bar floating over it. It is made hidden (scale 0) under the island's world
// canvas when first enabled; ShowBar pops it up, HideBar shrinks it away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

class UpgradeBar : public engine::Behaviour {
public:
    static constexpr float kPopSeconds = 0.2f;

    // Template() when unset.
    const engine::Prefab* upgradePrefab = nullptr;
    engine::Vector3 localPos{0, 3.5f, 0};
    engine::Ref<engine::GameObject> UIbar;

    static const engine::Prefab& Template();

    void OnEnable() override;

    void ShowBar();
    void HideBar();
};
