// The challenge battle's result screen: won or lost, with no rewards (a challenge pays at home).
// It tells the hand-off record whether the challenge was won, and leaves home or retries behind
// the circle wipe.
#pragma once

#include <array>

#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"

class ChallengeEndLayer : public LayerBase {
public:
    static constexpr int kWon = 1;
    static constexpr float kLeaveDelay = 1.f;

    // 0 the won view, 1 the lost view.
    std::array<engine::Ref<engine::GameObject>, 2> nodes;
    // 0 won, 1 lost, 2 lost in the Slime mode (its time ran out).
    std::array<engine::Ref<engine::Text>, 3> titles;
    std::array<engine::Ref<engine::Transform>, 2> imgs;
    engine::Ref<engine::RectTransform> btnOK;
    engine::Ref<engine::RectTransform> btnBack;
    engine::Ref<engine::RectTransform> btnRetry;
    engine::AudioClipPtr winClip, loseClip, backSound;
    int index = 0;
    bool clickable = false;

    ChallengeEndLayer() {
        counted = false;
        motion = ScreenMotionKind::None;
    }

    void Awake() override;
    void OnEnable() override;
    void Init(int idx);
    void Retry();
    // The won view's confirm and the lost view's back button.
    void GoHome();

private:
    void Leave(bool isRetry);
};
