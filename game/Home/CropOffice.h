// The mine office: the building that tunes the slime field. Its gather-speed level sets the pence
// paid per slime and the miner robot's seconds per slime, its cooldown level how fast dead slimes
// grow back; its screen also levels up the miner robot. The levels belong to the island: a new
// island starts them afresh.
#pragma once

#include <array>

#include "Home/OfficeBuilding.h"
#include "engine/core/Ref.h"

class RobotController;

class CropOffice : public OfficeBuilding {
public:
    static constexpr int kMaxSpeedLv = 30;
    static constexpr int kMaxCdLv = 20;
    static constexpr int kBuildTask = 11;
    // The cost lines: the miner robot's level, the gather speed, the cooldown.
    enum CostType : int { MinerLevel = 0, GatherSpeed = 1, Cooldown = 2 };

    int speedLv = 1;  // 1..30
    int cdLv = 1;     // 1..20
    engine::BigDecimal pence;
    float gatherTime = 0;
    float slimeCdTime = 0;
    std::array<engine::BigDecimal, 3> nextCosts;  // by CostType
    engine::Ref<RobotController> worker;          // the miner robot

    BuildingKind buildingKind() const override { return BuildingKind::CropOffice; }
    void Awake() override;
    // After the save has written the levels.
    void Start() override;

    // Recomputes the values from the levels.
    void InitProduction();
    // The next level's price of a line, 0 at its cap; any other type reads as the cooldown.
    engine::BigDecimal CalculateCost(int type) const;
    void UpdateCost();

protected:
    std::span<const engine::BigDecimal> UpgradeCosts() const override { return nextCosts; }
    int BuildTaskType() const override { return kBuildTask; }
};
