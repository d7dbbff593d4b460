#include "Home/Cage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

engine::GameObject* ChildOf(engine::Transform* parent, int index) {
    return parent->childCount() > index ? parent->GetChild(index)->gameObject() : nullptr;
}

}  // namespace

void Cage::Init(int guest) {
    cover = ChildOf(transform(), 0);
    traveler = ChildOf(transform(), 1);
    bubble = ChildOf(transform(), 2);
    guestId = guest;
}

void Cage::Show() {
    if (!bubble) return;
    bubble->SetActive(true);
    const engine::Ref<engine::GameObject> shown = bubble;
    engine::DOTween::DelayedCall(kBubbleSeconds, [shown] {
        if (shown) shown->SetActive(false);
    }).SetTarget(this);
}
