// A screen pad on the island floor: the avatar stepping on it opens a home screen, once the pad
// has been enabled for a second and unless the avatar is only walking across it by navigation
// towards somewhere farther. A pad wider than the arrival reach that the navigation walks onto
// opens when the avatar comes within that reach of its destination without leaving the pad.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class LayerTrigger : public engine::Behaviour {
public:
    static constexpr float kArmSeconds = 1.f;
    static constexpr float kArrivalReach = 1.f;

    int type = 0;          // which screen
    float startTime = 0;   // game time when last enabled
    // What opening does, with whether the screen's upgrade button flashes. The scene wires it to
    // the home router's screen of `type`.
    std::function<void(LayerTrigger& pad, bool flash)> openLayer;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void OpenLayer(bool isGuide);

private:
    // The avatar when `other` is it.
    static class Worker* AvatarOf(engine::Collider* other);
    // Opens unless the avatar walks by navigation to a destination beyond the arrival reach.
    bool TryOpen(const Worker& avatar);

    bool avatarAutoWalks_ = false;
    // The avatar walked onto the pad by navigation towards a point still beyond the reach.
    bool awaitingArrival_ = false;
};
