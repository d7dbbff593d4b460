// The floating income text shown where pence is earned: a pooled billboard on the island's world
// canvas that stands a little toward the camera from where the money came and goes back to the
// pool after a moment.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

namespace engine {
class Prefab;
class Text;
}  // namespace engine

class TxtPence : public engine::Behaviour {
public:
    static constexpr float kLifeSeconds = 1.5f;
    static constexpr float kTowardCamera = 5.f;

    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Transform> cam;

    // The template: a coin and the amount, its text at child 1 of child 0 of child 0.
    static const engine::Prefab& Template();

    void Awake() override;
    void Init(const std::string& str, engine::Vector3 pos);
};
