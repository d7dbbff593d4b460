/*
 * Lengthens the child sprite in Update while a tween sequence holds, fades and recycles the arrow.
 * OnEnable restarts both, using the sprite that Awake found.
 */
#include "Battle/RangeArrow.h"

#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

void RangeArrow::Awake() {
    if (transform()->childCount() == 0) return;
    sprite = transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    // The starting length is kept because Update stretches the sprite, and a reused arrow has to
    // begin short again.
    if (sprite) sizeY = sprite->size.y;
}

void RangeArrow::OnEnable() {
    if (!sprite) return;
    sprite->size.y = sizeY;
    sprite->color = engine::Color::white();
    sequence.Kill();
    sequence = engine::DOTween::Sequence()
                   .SetTarget(this)
                   .AppendInterval(kHoldSeconds)
                   .Append(engine::DOFade(sprite.get(), 0, kFadeSeconds))
                   .AppendCallback([this] {
                       if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->RecycleObj(gameObject());
                   });
}

void RangeArrow::Update() {
    // With range 4 the growth ends at or just past 15.68, as the last step is not clamped.
    if (sprite && sprite->size.y < range * kUnitsPerMetre - kTipInset) sprite->size.y += speed * engine::Time::deltaTime();
}

void RangeArrow::OnDisable() { sequence.Kill(); }
