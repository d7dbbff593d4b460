// The boat customers' landing point. It carries the countdown bubble that the order manager fills
// while the boat is away, and a time bubble with the seconds left that shows while the avatar
// stands on the point during the countdown; stepping on it then opens the customer call screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class TimeBubble;

class CustomPoint : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> bubble;  // the countdown bubble; its child 0 is the fill
    engine::Ref<TimeBubble> timeBubble;
    bool isTrigger = false;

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
