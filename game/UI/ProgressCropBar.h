// The hit-point bar over a slime (or a crop rock): a bar on the island's world canvas that follows
// its owner, shows for 5 s after each change and then shrinks away. Each enable makes a new bar
// from the template; an empty bar hides at once.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Image;
class Prefab;
}  // namespace engine

class ProgressCropBar : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 5.f;
    static constexpr float kShrinkSeconds = 0.2f;

    const engine::Prefab* progressPrefab = nullptr;
    // From the owner to the bar; reward effects are placed by it too.
    engine::Vector3 localPos;
    engine::Ref<engine::GameObject> UIbar;
    engine::Ref<engine::Image> healthSlider;  // the bar's first child

    // A bar about a unit wide, its fill as the first child.
    static const engine::Prefab& Template();

    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // progress in 0..1.
    void UpdateHealthBar(float progress);

private:
    // What the bar was last placed from: the owner and the bar as they were, and the offset.
    struct Placement {
        engine::Object::Handle bar;
        std::uint32_t ownerVersion = 0;
        std::uint32_t barVersion = 0;
        engine::Vector3 offset;
    };

    void Place(engine::GameObject& bar);
    void HideBar();
    void StopHiding();

    Placement placed_;
};
