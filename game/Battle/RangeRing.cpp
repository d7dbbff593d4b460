/*
 * Fades the child sprite in and out with one tween sequence, whose last step returns the ring to
 * the pool. OnEnable builds it anew at each showing.
 */
#include "Battle/RangeRing.h"

#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

void RangeRing::OnEnable() {
    if (transform()->childCount() == 0) return;
    sprite = transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // The fade starts from the current alpha, so it has to be zero first.
    sprite->color = engine::Color(1, 1, 1, 0);
    // An older sequence still running would fade the same sprite and recycle the ring early.
    sequence.Kill();
    sequence = engine::DOTween::Sequence()
                   .SetTarget(this)
                   .Append(engine::DOFade(sprite.get(), 1, kFadeSeconds))
                   .AppendInterval(kHoldSeconds)
                   .Append(engine::DOFade(sprite.get(), 0, kFadeSeconds))
                   .AppendCallback([this] {
                       if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->RecycleObj(gameObject());
                   });
}

void RangeRing::OnDisable() { sequence.Kill(); }
