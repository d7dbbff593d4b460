/*
 * Slides the gate between height 0 and its sunk height; rising also activates its third child when
 * it has one.
 */
#include "Battle/Door.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

void Door::DoUp() {
    engine::DOMoveY(transform(), 0, kMoveSeconds);
    if (transform()->childCount() > kBarrierChild) transform()->GetChild(kBarrierChild)->gameObject()->SetActive(true);
}

void Door::DoDown() { engine::DOMoveY(transform(), kSunkHeight, kMoveSeconds); }
