// One equip slot of the weapon tab: the equipped weapon with its level, star marks and an arrow
// while its cards pay for the next level. While a weapon waits to replace another the occupied
// slots shake, and a tap on one swaps the waiting weapon in; otherwise a tap opens its detail.
#pragma once

#include <array>

#include "Managers/WeaponMeta.h"
#include "UI/WeaponLook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class WeaponPanel;

class ItemWeaponHome : public engine::Behaviour {
public:
    static constexpr int kStars = 5;
    static constexpr float kShakeAngle = 2;
    static constexpr float kShakeStepSeconds = 0.1f;
    static constexpr float kShakeDelayMax = 0.1f;

    WeaponLook look;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::GameObject> arrow, mask;
    std::array<engine::Ref<engine::GameObject>, kStars> stars;
    engine::Ref<WeaponPanel> panel;
    int slot = 0;

    WeaponMeta meta;
    int cfgId = 0, quality = 0, tagg = 0, element = 0;

    void Awake() override;
    void OnDestroy() override;
    void Init(const WeaponMeta& weapon);
    void RefreshInfo();
    void OpenFrame();
    void DoShake();
    void StopShake();
    void DoReplaced();
    bool shaking() const { return shake_.IsActive(); }

private:
    engine::Sequence shake_;
};
