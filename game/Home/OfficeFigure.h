// What the partners' and travelers' figures share: the model of their identity, the walk out of
// the traveler office and the wandering in front of it on the navigation mesh, and the emoji
// bubble. The wandering stops while the island's navigation is closed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

class DialogBubble;

class OfficeFigure : public engine::Behaviour {
public:
    static constexpr float kArrivedReach = 0.1f;
    static constexpr float kWanderReach = 10.f;
    static constexpr float kMeshReach = 0.2f;
    static constexpr int kWalkableDraws = 30;
    static constexpr float kWanderMinSeconds = 16.f;
    static constexpr float kWanderMaxSeconds = 22.f;
    static constexpr float kHelloDelay = 0.5f;
    static constexpr float kHelloSeconds = 2.f;
    static constexpr engine::Vector3 kOfficeDoor{-0.55f, 0, 6};

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<DialogBubble> bubble;
    engine::Sequence seq;  // the running walk schedule

    void Awake() override;
    void OnDestroy() override;

    void GoOutFromOffice();
    void GoWalk();
    // A point of the mesh 10 away, in front of the office and not past its right side; the
    // current destination when no draw qualifies.
    engine::Vector3 GetWalkablePoint();
    void ShowBuble(int id);

protected:
    // Shows model `index` (the bubble is no model) and takes its animator.
    void ShowModel(int index);
    void SetMove(bool moving);
    void WalkTo(engine::Vector3 target);
    // The office's position plus `offset`; the figure's own when the island has no office.
    engine::Vector3 OfficeSpot(engine::Vector3 offset) const;
    // The figure starts walking by itself.
    virtual void OnOwnWay() {}
};
