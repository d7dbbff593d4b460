// The trade airport as a pence-built station, before its trader comes: the build stage, kept in
// the airport record.
#pragma once

#include "Home/SiteBuilding.h"

class Airport : public SiteBuilding {
public:
    BuildingKind buildingKind() const override { return BuildingKind::Airport; }

protected:
    void SetStage(int value) override;
};
