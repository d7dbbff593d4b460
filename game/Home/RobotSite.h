// The building side of a robot, as its construction site sees it: the price table reads the
// robot's type, and opening and completing the site hand over to the robot, which keeps the stage.
#pragma once

#include "Home/Building.h"

class RobotSite : public Building {
public:
    BuildingKind buildingKind() const override { return BuildingKind::Robot; }
    void OpenBuild() override;
    void DoBuild(bool isNew) override;
};
