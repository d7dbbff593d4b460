/*
 * Passes the avatar's step on the pad to the smith house. The tag alone is not enough: a Worker on
 * the collider's object or above it must also report being the player.
 */
#include "Home/TicketTrigger.h"

#include "Home/SmithHouse.h"
#include "Home/Worker.h"
#include "Managers/BuildManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void TicketTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->tag() != "Player") return;
    const Worker* worker = other->gameObject()->GetComponentInParent<Worker>();
    if (!worker || !worker->IsPlayer()) return;
    const BuildManager* build = BuildManager::Instance();
    if (build && build->smithHouse) build->smithHouse->CollectTicket();
}
