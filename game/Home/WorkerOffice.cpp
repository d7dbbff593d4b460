/*
 * Looks up the two robots at start and prices the next level of each. The lookup must come before
 * UpdateCost, because CalculateCost reads the workers array and gives zero for a row that has no
 * robot.
 */
#include "Home/WorkerOffice.h"

#include "Home/IslandRoster.h"
#include "Home/RobotController.h"

void WorkerOffice::Start() {
    const IslandRoster& roster = IslandRoster::Current();
    workers[0] = dynamic_cast<RobotController*>(roster.GetWorker(WorkerType::Refiner));
    workers[1] = dynamic_cast<RobotController*>(roster.GetWorker(WorkerType::Factory));
    OfficeBuilding::Start();
    UpdateCost();
}

engine::BigDecimal WorkerOffice::CalculateCost(int index) const {
    const RobotController* robot = workers[static_cast<std::size_t>(index)].get();
    return robot ? RobotController::LevelCost(robot->level) : engine::BigDecimal();
}

void WorkerOffice::UpdateCost() {
    for (int i = 0; i < kRows; ++i) nextCosts[static_cast<std::size_t>(i)] = CalculateCost(i);
}
