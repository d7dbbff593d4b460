// The mine office as the slime field reads it: its gather-speed and cooldown levels and the values
// they give, the pence paid per slime, the miner robot's seconds per slime and the seconds a dead
// slime takes to grow back. This form has no building, screen or upgrades: the levels stay where
// the scene or the save puts them.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/BigDecimal.h"

class CropOffice : public engine::Behaviour {
public:
    int speedLv = 1;  // 1..30
    int cdLv = 1;     // 1..20
    engine::BigDecimal pence;
    float gatherTime = 0;
    float slimeCdTime = 0;

    void Awake() override;
    // After the save has written the levels.
    void Start() override;

    // Recomputes the values from the levels.
    void InitProduction();
};
