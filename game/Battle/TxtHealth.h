// One floating number over a unit: it pops up after its queue delay, drifts aside, rises and
// fades, then goes back to the pool. It runs on real time so slow motion does not stretch it, and
// rides along with its unit, staying where it was once the unit is gone.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class CanvasGroup;
class Text;
class Transform;
}  // namespace engine

class TxtHealth : public engine::Behaviour {
public:
    static constexpr float kLift = 1.5f;
    static constexpr float kTypedLift = 2.f;
    static constexpr float kPopScale = 0.01f;
    static constexpr float kPopSeconds = 0.15f;
    static constexpr float kDriftSeconds = 0.2f;
    static constexpr float kHoldSeconds = 0.3f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRiseMin = 0.4f;
    static constexpr float kRiseMax = 1.f;
    static constexpr float kDrift = 0.8f;
    static constexpr float kFinalRise = 1.8f;

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> follower;
    engine::Vector3 pos;
    int type = 0;  // 0 floats 1.5 over the unit, anything else 2

    void Awake() override;
    void Init(const std::string& str, engine::Transform* trans, float delayDuration, float width);
    void LateUpdate() override;
    void OnDisable() override;

private:
    float Lift() const { return type == 0 ? kLift : kTypedLift; }
    void Recycle();

    engine::Sequence sequence;
};
