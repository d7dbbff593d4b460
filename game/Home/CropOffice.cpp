/*
 * Turns the office's speed and cooldown levels into production values and upgrade prices. Crop
 * finds the office through the roster entry made in Awake and pays from its pence.
 */
#include "Home/CropOffice.h"

#include "Home/IslandRoster.h"
#include "Home/RobotController.h"

void CropOffice::Awake() {
    IslandRoster::Current().cropOffice = this;
}

void CropOffice::Start() {
    // Found before UpdateCost, since the miner's price depends on its level.
    worker = dynamic_cast<RobotController*>(IslandRoster::Current().GetWorker(WorkerType::Miner));
    InitProduction();
    OfficeBuilding::Start();
    UpdateCost();
}

void CropOffice::InitProduction() {
    // At speed level 2 the gather time is 15, the exponent 1.2 and the pence about 36.4.
    gatherTime = 16 - 0.5f * static_cast<float>(speedLv);
    // The exponent in single precision, as the pay table was tuned with it.
    const float exponent = 0.1f * static_cast<float>(speedLv) + 1;
    pence = engine::BigDecimal::Pow(20, exponent);
    slimeCdTime = 110 - 5 * static_cast<float>(cdLv);
}

// A zero cost stands for a missing miner or a level at its maximum. At level 0 speed costs 150 and
// cooldown 100.
engine::BigDecimal CropOffice::CalculateCost(int type) const {
    switch (type) {
    case MinerLevel: return worker ? RobotController::LevelCost(worker->level) : engine::BigDecimal();
    case GatherSpeed: {
        if (speedLv >= kMaxSpeedLv) return engine::BigDecimal();
        const float exponent = 0.21f * static_cast<float>(speedLv) + 1;
        return engine::BigDecimal(100) + engine::BigDecimal::Pow(50, exponent);
    }
    default: {
        if (cdLv >= kMaxCdLv) return engine::BigDecimal();
        const float exponent = 0.28f * static_cast<float>(cdLv) + 1;
        return engine::BigDecimal::Pow(100, exponent);
    }
    }
}

void CropOffice::UpdateCost() {
    for (int i = 0; i < static_cast<int>(nextCosts.size()); ++i) nextCosts[static_cast<std::size_t>(i)] = CalculateCost(i);
}
