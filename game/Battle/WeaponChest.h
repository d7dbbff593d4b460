// The end chest on the stage pedestal. Opening takes one second of game time, shown on its bar;
// then the lid plays, the light beam goes and the won result follows.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

namespace engine {
class Animator;
}

class WeaponChest : public engine::Behaviour {
public:
    static constexpr float kOpenSeconds = 1.f;
    static constexpr float kLightDepth = -12.f;
    static constexpr float kIdle = -1.f;
    static constexpr float kDone = -2.f;

    engine::Ref<engine::Collider> col;
    engine::Ref<engine::Transform> lights;  // child 3, the light beam
    engine::Ref<engine::Image> progressBox;  // the opening bar's fill; its parent is the bar
    engine::Ref<engine::Animator> anim;
    float duration = kIdle;  // opening progress in seconds; negative while idle
    engine::AudioClipPtr openClip;

    void Update() override;

    // The intro: the lid freezes shut after 0.8 s and the beam rises.
    void Show();
    void Hide();
    void ReShow();
    void DoOpen();

private:
    void Opened();
};
