// The small health and armour bar over a unit (the hero, the duel opponent). It is shown while the
// unit has armour, or is hurt but alive; a full or dead unit shows none.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Prefab;
}  // namespace engine

class CharacterControl;

class HealthBar : public engine::Behaviour {
public:
    static constexpr float kLift = 2.f;
    static constexpr float kTowardCamera = 0.1f;

    const engine::Prefab* healthUITemplate = nullptr;
    engine::Ref<engine::Image> healthSlider;
    engine::Ref<engine::GameObject> armorNode;
    engine::Ref<engine::Image> armorSlider;
    engine::Ref<engine::GameObject> UIbar;
    engine::Ref<engine::Camera> cam;
    float startY = 0;
    engine::Ref<CharacterControl> characterControl;

    void OnEnable() override;
    void LateUpdate() override;
    void UpdateHealthBar(float currentHealth, float maxHealth, float armor);
    void DeleteBar();
};
