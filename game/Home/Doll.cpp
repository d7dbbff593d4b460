/*
 * Works out on waking whose model this is, then answers the model's "Smoke" animation event with a
 * pooled puff, chosen by the owner and the time left on the shoes.
 */
#include "Home/Doll.h"

#include "Home/DollPlayerController.h"
#include "Home/Worker.h"
#include "Managers/DropManager.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/GameObject.h"

void Doll::Awake() {
    worker = gameObject()->GetComponentInParent<Worker>();
    const engine::GameObject* parent = gameObject()->parent();
    const engine::GameObject* grandparent = parent ? parent->parent() : nullptr;
    // Exactly two levels up, matching DollPlayerController::Init, which takes the model from child
    // 0 of the avatar's child 0.
    isPlayer = grandparent && grandparent->GetComponent<DollPlayerController>();
    engine::AnimationEvents::Subscribe(this, "Smoke", &Doll::Smoke);
}

void Doll::Smoke() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool) return;
    const DropManager* drop = DropManager::Instance();
    const bool shoes = isPlayer && drop && drop->shoesDuration > 0;
    engine::GameObject* puff = pool->GetObj(shoes ? "Smoke_flower" : "Smoke_move", transform()->position());
    if (puff) puff->transform()->set_eulerAngles(-transform()->eulerAngles());
}
