// The empire office, a building of the island's scenery: one model per season among its first
// four children, chosen when it starts.
#pragma once

#include "engine/core/Component.h"

class EmpireOffice : public engine::Behaviour {
public:
    void Start() override;
};
