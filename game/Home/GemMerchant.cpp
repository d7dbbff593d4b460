/*
 * Shows the merchant's gift state with two bubbles that swap places. Awake prepares them, Init
 * shows or hides them by the perk, and DoReady and UnReady play opposite tweens on them. A
 * repeating one-second call copies the countdown into the strip.
 */
#include "Home/GemMerchant.h"

#include "Managers/HomeManager.h"
#include "UI/WorldWidget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Shape.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Image.h"

void GemMerchant::Awake() {
    // The resting height is the base for both moves, so repeated sinking and rising does not
    // drift.
    if (gemBubble) originY = gemBubble->localPosition().y;
    if (bubbleTemplate && gemBubble)
        if (engine::GameObject* made = MakeOnWorldCanvas(*bubbleTemplate, gemBubble->position() + kBubbleOffset)) {
            timeBubble = made->transform();
            // Stays hidden until Init finds the perk.
            made->SetActive(false);
        }
    if (timeBubble && timeBubble->childCount() > 0 && !strip)
        strip = timeBubble->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void GemMerchant::OnEnable() { InvokeRepeating("UpdateTime", &GemMerchant::UpdateTime, 0.f, 1.f); }

void GemMerchant::OnDisable() { CancelInvoke("UpdateTime"); }

void GemMerchant::UpdateTime() {
    const HomeManager* home = HomeManager::Instance();
    // The fill is the share of time left: 9000 s of 18000 gives 0.5. At zero or below the last
    // fill stays.
    if (home && strip && home->timeMerchant > 0) strip->set_fillAmount(home->timeMerchant / kGiftSeconds);
}

void GemMerchant::ShowBubbles(bool on) {
    if (gemBubble) gemBubble->gameObject()->SetActive(on);
    if (timeBubble) timeBubble->gameObject()->SetActive(on);
}

void GemMerchant::Init() {
    const HomeManager* home = HomeManager::Instance();
    if (!home || !home->isNoAd) {
        state = -1;
        ShowBubbles(false);
        return;
    }
    state = 1;
    ShowBubbles(true);
    // Replays the tweens for the current isReady, so the bubbles match it after being shown.
    if (isReady) DoReady();
    else UnReady();
}

void GemMerchant::FadeGem(float alpha) {
    if (!gemBubble) return;
    for (engine::Shape* shape : gemBubble->gameObject()->GetComponentsInChildren<engine::Shape>(true)) {
        // A shape may be destroyed during the fade, so the getter and setter each test a Ref.
        const engine::Ref<engine::Shape> target(shape);
        engine::DOTween::To([target] { return target ? target->color.a : 0.f; },
                            [target](float a) {
                                if (target) target->color.a = a;
                            },
                            alpha, kBubbleSeconds)
            .SetTarget(shape);
    }
}

void GemMerchant::DoReady() {
    isReady = true;
    if (timeBubble) engine::DOScale(timeBubble.get(), 0.f, kBubbleSeconds).SetTarget(this);
    if (gemBubble) engine::DOLocalMoveY(gemBubble.get(), originY, kRiseSeconds).SetTarget(this);
    FadeGem(1);
}

void GemMerchant::UnReady() {
    isReady = false;
    if (timeBubble) engine::DOScale(timeBubble.get(), kWorldWidgetScale, kBubbleSeconds).SetTarget(this);
    if (gemBubble) engine::DOLocalMoveY(gemBubble.get(), originY - kSink, kRiseSeconds).SetTarget(this);
    FadeGem(0);
}
