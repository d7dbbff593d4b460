// The order office as a pence-built station, before its orders come: the build stage, and the
// star experience and task progress its completion brings.
#pragma once

#include "Home/SiteBuilding.h"

class OrderOffice : public SiteBuilding {
public:
    static constexpr int kBuildExp = 3;
    static constexpr int kBuiltTask = 13;

    BuildingKind buildingKind() const override { return BuildingKind::OrderOffice; }

protected:
    void OnBuilt() override;
};
