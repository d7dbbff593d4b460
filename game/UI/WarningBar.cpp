/*
 * Opens a banner on enable, scrolls its labels every frame and switches its object off after the
 * closing tween, so enabling it again replays the whole warning.
 */
#include "UI/WarningBar.h"

#include "Managers/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"

void WarningBar::OnEnable() {
    if (node) engine::DOScaleY(node.get(), 1, kOpenSeconds);
    // Without the reset a second showing would start past its limit and not close.
    time = 0;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(warningSound);
}

void WarningBar::Update() {
    for (const engine::Ref<engine::Transform>& label : texts) {
        if (!label) continue;
        engine::Vector3 at = label->localPosition();
        at.x -= speed;
        // Adding the loop length keeps the overshoot, and so the spacing: -1330 - 20 = -1350
        // becomes 1330.
        if (at.x < kLeftEdge) at.x += kLoop;
        label->set_localPosition(at);
    }
    if (time > kShownSeconds) return;
    time += engine::Time::deltaTime();
    // Passes in the single frame that crosses the limit, so the closing tween starts once while
    // the labels keep scrolling.
    if (time <= kShownSeconds) return;
    engine::Ref<WarningBar> self(this);
    if (!node) {
        gameObject()->SetActive(false);
        return;
    }
    engine::DOScaleY(node.get(), 0, kOpenSeconds).OnComplete([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}
