// The work bar floating over a refine machine: its fill, its stock count, the idle alarm (a
// pulsing bar with the missing-raw icon or the full mark) and the battery boost's effect. The
// visible bar is made from its template under the island's world canvas when first enabled and
// follows the machine's position given at that moment plus `localPos`.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Prefab;
class Text;
}  // namespace engine

class ProgressBar : public engine::Behaviour {
public:
    static constexpr float kShakeScale = 1.2f;
    static constexpr float kShakeHalfSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.2f;

    // The bar's template: children 0 highlight, 2 fill image, 3 full mark, 4 icon, 5 boost
    // effect, 7 count text. Template() when unset.
    const engine::Prefab* progressPrefab = nullptr;
    engine::Vector3 localPos{0, 3, 0};
    engine::Ref<engine::Image> healthSlider;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> flush;
    engine::Ref<engine::GameObject> redWafer;
    engine::Ref<engine::GameObject> speedVfx;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::GameObject> UIbar;
    std::string sprite;     // the machine's product icon
    std::string rawSprite;  // shown while raw material is missing
    engine::Sequence seq;

    static const engine::Prefab& Template();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void UpdateHealthBar(float progress);
    // The idle alarm: index <= 0 raw material missing, index > 0 output full.
    void DoShake(int index);
    void StopShake();
    void UpdateCount(int count);
    void HideBar();

    bool isShaking() const { return seq.IsActive(); }

private:
    void MakeBar();
    void ListenToBattery();
    void ShowBoost(bool on);

    int batteryListener_ = -1;
    // The alarm marks put up since the running pulse began.
    static constexpr unsigned kRawAlarm = 1, kFullAlarm = 2;
    unsigned marksShown_ = 0;
};
