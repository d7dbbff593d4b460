// A screen pad on the island floor: the avatar stepping on it opens a home screen, once the pad
// has been enabled for a second and unless the avatar is only walking across it by navigation
// towards somewhere farther.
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

    void OpenLayer(bool isGuide);

private:
    bool avatarAutoWalks_ = false;
};
