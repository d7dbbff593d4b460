/*
 * Splits the motion of a floating text in two: LateUpdate keeps the root above the unit, while a
 * tween sequence scales, moves and fades the content child within it. Awake finds the child
 * widgets, Init fills them and builds the sequence, and the last step of that sequence calls
 * Recycle.
 */
#include "Battle/TxtHealth.h"

#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using engine::Vector3;

void TxtHealth::Awake() {
    if (transform()->childCount() == 0) return;
    content = transform()->GetChild(0);
    canvasGroup = content->gameObject()->GetComponent<engine::CanvasGroup>();
    if (content->childCount() > 0) txt = content->GetChild(0)->gameObject()->GetComponent<engine::Text>();
}

void TxtHealth::Init(const std::string& str, engine::Transform* trans, float delayDuration, float width) {
    if (!content || !txt) return;
    cam = engine::Camera::main();
    txt->set_text(str);
    follower = trans;
    // Each use begins with the lower lift, so a caller that wants the higher one has to set type
    // after Init.
    type = 0;
    if (trans) pos = trans->position() + Vector3::up() * kLift;
    // Set once per Init, so a camera that turns later is not followed.
    if (cam) transform()->set_forward(-cam->transform()->forward());
    transform()->set_position(pos);
    content->set_localPosition(Vector3::zero());
    // At zero scale the text stays unseen during its queue delay.
    content->set_localScale(Vector3::zero());
    if (canvasGroup) canvasGroup->alpha = 1;

    // With width 10 the rise is 4 to 10 and the drift -8 to 8; the closing move then takes the
    // height to 18.
    const float rise = engine::Random::Range(kRiseMin, kRiseMax) * width;
    const float drift = engine::Random::Range(-kDrift, kDrift) * width;
    sequence.Kill();
    sequence = engine::DOTween::Sequence()
                   .SetTarget(this)
                   .SetUpdate(true)
                   .AppendInterval(delayDuration)
                   .Append(engine::DOScale(content.get(), kPopScale, kPopSeconds))
                   .Join(engine::DOLocalMove(content.get(), Vector3(drift, rise, 0), kDriftSeconds))
                   .AppendInterval(kHoldSeconds)
                   .Append(engine::DOLocalMoveY(content.get(), kFinalRise * width, kFadeSeconds))
                   .Join(engine::DOFade(canvasGroup.get(), 0, kFadeSeconds))
                   .AppendCallback([this] { Recycle(); });
}

// Runs after the frame's Update calls, so the text uses the place the unit moved to in them.
void TxtHealth::LateUpdate() {
    if (follower) pos = follower->position() + Vector3::up() * Lift();
    transform()->set_position(pos);
}

// A text recycled early (its scene ends) must not run an old sequence when it is reused.
void TxtHealth::OnDisable() { sequence.Kill(); }

void TxtHealth::Recycle() {
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
        pool->RecycleObj(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}
