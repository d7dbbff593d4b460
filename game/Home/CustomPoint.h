// The boat customers' landing point. It carries the countdown bubble that the order manager fills
// while the boat is away, and a time bubble with the seconds left that shows while the avatar
// stands on the point during the countdown; stepping on it then opens the customer call screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

namespace engine {
class Image;
class Prefab;
class Transform;
}  // namespace engine

class TimeBubble;

class CustomPoint : public engine::Behaviour {
public:
    static constexpr engine::Vector3 kBubbleOffset{-0.25f, 1.7f, 0.4f};
    static constexpr engine::Vector3 kTimeOffset{0, 1.2f, 0};

    const engine::Prefab* bubbleTemplate = nullptr;
    engine::Ref<engine::Transform> bubble;  // the countdown bubble; its child 0 is the fill
    const engine::Prefab* timeBubbleTemplate = nullptr;
    engine::Ref<TimeBubble> timeBubble;
    bool isTrigger = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void UpdateTime();
    // The fill of the countdown bubble, when it has one.
    engine::Image* Fill() const;

    // The avatar, not a robot, touches the collider.
    static bool IsAvatar(const engine::Collider* other);
};
