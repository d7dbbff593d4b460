/*
 * Starts a service when a collider tagged Player that belongs to a DollPlayerController enters
 * while the head of the queue is waiting.
 */
#include "Home/CashierPad.h"

#include "Home/Cashier.h"
#include "Home/DollPlayerController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void CashierPad::OnTriggerEnter(engine::Collider* other) {
    if (!cashier || !other || other->gameObject()->tag() != "Player") return;
    if (!other->gameObject()->GetComponentInParent<DollPlayerController>()) return;
    if (cashier->HeadWaiting()) cashier->DoLoadBubble();
}
