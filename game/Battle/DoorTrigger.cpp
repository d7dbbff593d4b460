/*
 * Takes its wave id from the parent door at start, then, on the hero's exit, compares the two
 * forward axes: above 90 degrees closes the wave, 90 or less does nothing.
 */
#include "Battle/DoorTrigger.h"

#include "Battle/Door.h"
#include "Battle/GroundManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void DoorTrigger::Start() {
    if (transform()->parent())
        if (const Door* door = transform()->parent()->GetComponent<Door>()) id = door->id;
}

void DoorTrigger::OnTriggerExit(engine::Collider* other) {
    if (!other->CompareTag("Player")) return;
    if (engine::Vector3::Angle(transform()->forward(), other->transform()->forward()) <= kFacingAway) return;
    if (GroundManager* ground = GroundManager::Instance()) ground->CloseWave(id);
}
