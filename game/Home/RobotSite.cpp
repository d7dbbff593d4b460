/*
 * Forwards site events to the robot on the same object; without one, nothing happens.
 */
#include "Home/RobotSite.h"

#include "Home/RobotController.h"

void RobotSite::OpenBuild() {
    if (auto* robot = GetComponent<RobotController>()) robot->OpenBuild();
}

void RobotSite::DoBuild(bool) {
    if (auto* robot = GetComponent<RobotController>()) robot->DoBuild();
}
