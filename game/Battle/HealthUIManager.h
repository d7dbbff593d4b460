// The battle's floating numbers: damage, armour loss, misses, heals and pickups, each a pooled
// text over its unit. A unit's numbers queue 0.1 s apart so a burst of hits stays readable. Its
// object is the world-space canvas the texts hang under.
#pragma once

#include <string>

#include "Battle/CharacterControl.h"
#include "Managers/Singleton.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Prefab;
}  // namespace engine

class HealthUIManager : public Singleton<HealthUIManager>, public UnitNumbers {
public:
    using Singleton<HealthUIManager>::Instance;

    static constexpr int kPrefill = 20;
    static constexpr float kHurtWidth = 2.f;
    static constexpr float kPropWidth = 1.f;

    const engine::Prefab* txtHealth = nullptr;
    engine::Ref<engine::Image> progressBox;
    float copperAddUp = 0;
    int starerAddUp = 0;

    // The look of a number: the rich text with its size and colour.
    static std::string HurtText(int health, int type, bool isMonster, int stage);
    static std::string PropText(int type, int count);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowHurt(int health, CharacterControl* unit, int type, bool isMonster, int stage) override;
    void ShowProp(int type, int count, CharacterControl* unit) override;

private:
    void Show(const std::string& text, engine::Transform* follow, float delay, float width, bool withIcon);
};
