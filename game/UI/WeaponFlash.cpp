/*
 * Replays a swell and fade on each enable, the fade's end switching the object off.
 */
#include "UI/WeaponFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

void WeaponFlash::OnEnable() {
    engine::Transform* t = transform();
    t->set_localScale({kFromScale, kFromScale, kFromScale});
    engine::DOScale(t, kToScale, kSeconds).SetTarget(t);
    if (!image) return;
    // The previous fade left alpha at 0, so it must be restored first.
    image->color.a = kAlpha;
    engine::Ref<WeaponFlash> self(this);
    engine::DOFade(image.get(), 0, kSeconds).SetTarget(this).OnComplete([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

// Drops the fade, whose target is this component.
void WeaponFlash::OnDisable() { engine::DOKill(this); }
