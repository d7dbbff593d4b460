// The submarine that brings the avatar (and the robots) onto an island: placed out at sea, it
// sails in, lets them out one by one, then ends the arrival, opens the ribbon-cutting screen on
// every island after the first and frees the avatar.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class Submarine : public engine::Behaviour {
public:
    static constexpr float kStartZ = 19.f;
    static constexpr float kLandingZ = -0.25f;
    static constexpr float kSailSeconds = 2.5f;
    static constexpr float kCloseDelay = 3.f;
    static constexpr float kRobotInterval = 0.5f;
    static constexpr float kAwayDelay = 4.f;
    static constexpr float kAwayZ = -16.f;
    static constexpr float kAwaySeconds = 4.f;
    static constexpr int kLandBubble = 14;

    engine::AudioClipPtr boatSound;

    // Out at sea, its wake (child 1) hidden.
    void InitPos();
    void DoComeOut();
    // Sails off and hides; nothing calls it.
    void DoGoAway();

private:
    void Land();
    void Close();
};
