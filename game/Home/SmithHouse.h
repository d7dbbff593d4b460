// The island's smith house, a pence-built station. Its early form: the build stage, kept in step
// with the smith record, which starts its ticket production when it is built. Its ticket piles and
// its screen come with the forge.
#pragma once

#include "Home/SiteBuilding.h"

class SmithHouse : public SiteBuilding {
public:
    BuildingKind buildingKind() const override { return BuildingKind::SmithHouse; }

protected:
    void SetStage(int value) override;
    void OnBuilt() override;
};
