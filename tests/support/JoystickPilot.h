// Walks the avatar as a player does: a finger holds the on-screen joystick and keeps tilting it
// toward where the avatar should go, one frame at a time, and the avatar walks on its own feet
// (its stick reading, its speed, its character controller). The way around the stations is the
// one the island's navigation mesh lays out: a scout agent standing where the avatar stands
// reads the next corner of the path, as a player reads the ground.
#pragma once

#include <cmath>
#include <functional>
#include <optional>

#include "Home/DollPlayerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/RectTransform.h"
#include "support/UiDriver.h"
#include "support/World.h"

namespace gametest {

class JoystickPilot {
public:
    // The stick as the home scene builds it: a floating base on the joystick canvas.
    static constexpr const char* kStickBase = "JoystickCanvas/Joystick/Background";
    // The camera looks at the island turned by this; the stick's axes turn with it.
    static constexpr float kStickTurnDegrees = 18.f;

    JoystickPilot(test::World& world, DollPlayerController& avatar) : world_(world), avatar_(avatar) {
        engine::GameObject* scout = engine::GameObject::Create("PilotScout");
        scout_ = scout->AddComponent<engine::NavMeshAgent>();
        scout_->updatePosition = false;
        scout_->updateRotation = false;
        scout_->isStopped = true;
        scout_->avoidancePriority = 99;
    }
    JoystickPilot(const JoystickPilot&) = delete;
    JoystickPilot& operator=(const JoystickPilot&) = delete;

    engine::Vector3 Position() const { return avatar_.transform()->position(); }

    // Walks until the avatar stands within `reach` of `goal` (across the ground), then lets go of
    // the stick; the frames it took, or -1 when it did not get there within `limit` frames.
    int WalkTo(engine::Vector3 goal, float reach, int limit) {
        for (int frames = 0; frames < limit; ++frames) {
            if (Across(Position(), goal) <= reach) {
                Release();
                return frames;
            }
            Steer(goal);
        }
        Release();
        return -1;
    }

    // Follows a moving goal (none: the finger waits off the stick) until `done` holds; the frames
    // it took, or -1 after `limit` frames.
    int Chase(const std::function<std::optional<engine::Vector3>()>& goal, const std::function<bool()>& done,
              int limit) {
        for (int frames = 0; frames < limit; ++frames) {
            if (done()) {
                Release();
                return frames;
            }
            if (std::optional<engine::Vector3> at = goal()) {
                Steer(*at);
            } else {
                Release();
                world_.StepFrames(1);
            }
        }
        Release();
        return -1;
    }

    // Lifts the finger, if it is on the stick.
    void Release() {
        if (!held_) return;
        Feed(engine::InputEvent::Type::PointerUp, finger_);
        held_ = false;
        world_.StepFrames(1);
    }

private:
    static float Across(engine::Vector3 a, engine::Vector3 b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }

    static void Feed(engine::InputEvent::Type type, engine::Vector2 at) {
        engine::InputEvent event;
        event.type = type;
        event.position = at;
        engine::Input::Feed(event);
    }

    // One frame with the stick tilted fully toward the next corner on the way to `goal`.
    void Steer(engine::Vector3 goal) {
        const engine::Vector3 at = Position();
        // Straight at the goal when the mesh offers no corner (off the mesh, or already there).
        engine::Vector3 corner = goal;
        if (scout_ && scout_->Warp(at) && scout_->SetDestination(goal)) corner = scout_->steeringTarget();
        if (Across(corner, at) < 1e-4f) corner = goal;
        Tilt(StickFor(engine::Vector3(corner.x - at.x, 0, corner.z - at.z).normalized()));
        world_.StepFrames(1);
    }

    // The stick's tilt that walks the avatar along `direction`: its right is the island's -x and
    // its up the island's -z, both turned back by the camera's angle.
    static engine::Vector2 StickFor(engine::Vector3 direction) {
        const engine::Vector3 turned = engine::Quaternion::AngleAxis(kStickTurnDegrees, engine::Vector3::up()) * direction;
        return engine::Vector2(-turned.x, -turned.z);
    }

    void Tilt(engine::Vector2 tilt) {
        if (!held_) {
            const std::optional<engine::Vector2> rest = test::UiDriver::ScreenCentreOf(kStickBase);
            const engine::GameObject* base = test::UiDriver::Find(kStickBase);
            if (!rest || !base) return;
            const auto* rect = base->GetComponent<engine::RectTransform>();
            const std::optional<engine::Rect> onScreen = engine::CanvasSpace::ScreenRect(*rect);
            if (!onScreen) return;
            centre_ = *rest;
            radius_ = onScreen->width / 2;
            Feed(engine::InputEvent::Type::PointerDown, centre_);
            held_ = true;
        }
        finger_ = centre_ + tilt * radius_;
        Feed(engine::InputEvent::Type::PointerMove, finger_);
    }

    test::World& world_;
    DollPlayerController& avatar_;
    engine::Ref<engine::NavMeshAgent> scout_;
    bool held_ = false;
    engine::Vector2 centre_;
    engine::Vector2 finger_;
    float radius_ = 0;
};

}  // namespace gametest
