// The customer office, a pence-built building that brings the market robot to the island. No
// site of it opens: it stands locked on the first three islands and built from the fourth on,
// where the market robot waits beside it to be hired. It is not saved.
#pragma once

#include "Home/SiteBuilding.h"
#include "engine/core/math/Math.h"

class CustomerOffice : public SiteBuilding {
public:
    static constexpr int kBuiltFromIsland = 2;  // built once the island counter is above this
    static constexpr int kBuildExp = 3;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kCameraSeconds = 1.f;

    engine::Ref<engine::GameObject> uiSet;  // its world widgets, shown once built
    engine::Vector3 uiScale = engine::Vector3::one();

    BuildingKind buildingKind() const override { return BuildingKind::CustomerOffice; }
    void Awake() override;
    void Start() override;
    void OpenBuild() override;
    void DoBuild(bool isNew) override;
    void UpdateState();
};
