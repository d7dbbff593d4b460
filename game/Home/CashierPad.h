// The cashier's pad: the avatar stepping onto it serves the visitor at the head of the queue.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Cashier;

class CashierPad : public engine::Behaviour {
public:
    engine::Ref<Cashier> cashier;

    void OnTriggerEnter(engine::Collider* other) override;
};
