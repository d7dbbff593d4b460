// The worker office: the building whose screen levels up the Refiner and the Factory robot for
// pence. It keeps the next level's cost of each, 0 once the robot is at the top level.
#pragma once

#include <array>

#include "Home/OfficeBuilding.h"
#include "engine/core/Ref.h"

class RobotController;

class WorkerOffice : public OfficeBuilding {
public:
    static constexpr int kRows = 2;  // 0 the Refiner, 1 the Factory robot
    static constexpr int kBuildTask = 12;

    std::array<engine::BigDecimal, kRows> nextCosts;
    std::array<engine::Ref<RobotController>, kRows> workers;

    BuildingKind buildingKind() const override { return BuildingKind::WorkerOffice; }
    void Start() override;

    engine::BigDecimal CalculateCost(int index) const;
    void UpdateCost();

protected:
    std::span<const engine::BigDecimal> UpgradeCosts() const override { return nextCosts; }
    int BuildTaskType() const override { return kBuildTask; }
};
