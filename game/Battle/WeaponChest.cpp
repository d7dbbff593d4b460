/*
 * The field duration carries the whole state: Update does nothing while it is negative, DoOpen
 * sets it to 0 to start the opening, and Opened puts it at kDone. Show and Hide only move the beam
 * and the lid, while ReShow also makes the collider usable again. Delayed steps are tweens bound
 * to this chest as their target.
 */
#include "Battle/WeaponChest.h"

#include "Managers/AudioManager.h"
#include "UI/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr float kFreezeDelay = 0.8f;
constexpr float kBeamRise = 0.1f;
constexpr float kBeamSink = 0.8f;
constexpr float kBeamGone = 0.3f;
constexpr float kResultDelay = 0.5f;

void ShowBar(engine::Image* fill, bool shown) {
    if (fill && fill->transform()->parent()) fill->transform()->parent()->gameObject()->SetActive(shown);
}

}  // namespace

void WeaponChest::Show() {
    engine::DOTween::DelayedCall(kFreezeDelay, [this] {
        if (anim) anim->speed = 0;
    }).SetTarget(this);
    if (lights) engine::DOLocalMoveY(lights.get(), 0, kBeamRise);
}

void WeaponChest::Hide() {
    if (lights) engine::DOLocalMoveY(lights.get(), kLightDepth, kBeamSink);
}

void WeaponChest::ReShow() {
    if (col) col->set_enabled(true);
    if (lights) engine::DOLocalMoveY(lights.get(), 0, kBeamRise);
}

void WeaponChest::DoOpen() {
    duration = 0;
    ShowBar(progressBox.get(), true);
}

void WeaponChest::Update() {
    if (duration < 0) return;
    const float dt = engine::Time::deltaTime();
    duration += dt;
    // Seconds serve directly as the fill fraction because kOpenSeconds is 1; another length would
    // need a division here.
    if (progressBox) progressBox->set_fillAmount(duration);
    if (lights) {
        engine::Vector3 at = lights->localPosition();
        // At 12 units per second the beam drops from 0 to about kLightDepth over the one-second
        // opening.
        at.y -= 12.f * dt;
        lights->set_localPosition(at);
    }
    if (duration >= kOpenSeconds) Opened();
}

void WeaponChest::Opened() {
    // Going negative first stops Update, so the opening finishes only once.
    duration = kDone;
    ShowBar(progressBox.get(), false);
    // Lifts the freeze set by Show, letting the lid play on.
    if (anim) anim->speed = 1;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(openClip);
    // The beam goes after 0.3 seconds and the result shows 0.5 later, 0.8 in all.
    engine::DOTween::Sequence()
        .AppendInterval(kBeamGone)
        .AppendCallback([this] {
            if (lights) lights->gameObject()->SetActive(false);
        })
        .AppendInterval(kResultDelay)
        .AppendCallback([] {
            if (UIManager* hud = UIManager::Instance()) hud->ShowEnd(1);
        })
        .SetTarget(this);
}
