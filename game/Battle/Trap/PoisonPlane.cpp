/*
 * Adds a poison buff on entry, so a unit that stays inside gets no further one from here. Units
 * without a buff controller are passed over.
 */
#include "Battle/Trap/PoisonPlane.h"

#include "Battle/BuffController.h"
#include "Battle/CharacterControl.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void PoisonPlane::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* touched = other->gameObject();
    if (!touched->CompareTag("Player") && !touched->CompareTag("Minion")) return;
    auto* unit = touched->GetComponent<CharacterControl>();
    if (unit && unit->buffController) unit->buffController->AddBuff(BuffType::Poison, kTicks, poisonAtk);
}
