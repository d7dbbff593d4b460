// The order office, a pence-built station; once built its pad opens the order screen (the hot
// sale for diamonds, the helper worker by ad). It stands built from the third island on; on the
// first two its stage is kept in the office record, so a site bought there stays bought.
#pragma once

#include "Home/SiteBuilding.h"
#include "engine/core/math/Math.h"

class OrderOffice : public SiteBuilding {
public:
    static constexpr int kBuildExp = 3;
    static constexpr int kBuiltTask = 13;
    static constexpr float kGrowSeconds = 0.2f;

    engine::Ref<engine::GameObject> uiSet;  // the pad, shown once built
    engine::Vector3 uiScale = engine::Vector3::one();

    BuildingKind buildingKind() const override { return BuildingKind::OrderOffice; }
    void Awake() override;
    void Start() override;
    void OpenBuild() override;
    void DoBuild(bool isNew) override;

private:
    void ShowUiSet();
};
