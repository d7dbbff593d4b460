// The opening comic of a new game: its pages hold the screen until the player taps, at least
// six seconds in, then it hands over to the tutorial behind the cloud cover and is gone for good.
#pragma once

#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"

class ComicLayer : public LayerBase {
public:
    static constexpr float kTipDelay = 6.f;
    static constexpr float kPulseSeconds = 1.f;
    static constexpr float kPulseLow = 0.2f;
    static constexpr float kHandOver = 1.f;
    static constexpr float kForget = 0.5f;

    engine::Ref<engine::Text> txtTip;
    bool closable = false;
    engine::Sequence seq;
    engine::AudioClipPtr fingerSound;

    ComicLayer() {
        counted = false;
        motion = ScreenMotionKind::None;
    }

    // The tap.
    void Close();

protected:
    void OnOpen() override;
    bool CanClose() const override { return finishing_; }

private:
    void HandOver();
    bool finishing_ = false;
};
