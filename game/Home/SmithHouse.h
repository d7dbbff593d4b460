// The island's smith house, a pence-built station. Its early form: the build stage, kept in step
// with the smith record, and the ticket piles it produces once built (one every ten minutes, up
// to 36). Its yard, strip and screen come with the forge.
#pragma once

#include "Home/SiteBuilding.h"

class SmithHouse : public SiteBuilding {
public:
    static constexpr double kPileSeconds = 600;
    static constexpr int kMaxPiles = 36;
    static constexpr int kOpenTaskType = 112;  // the task that asks for the smith house

    int ticketPiles = 0;

    BuildingKind buildingKind() const override { return BuildingKind::SmithHouse; }
    void Start() override;
    // Called every second by the home clock while the house is built.
    void UpdateTime();

protected:
    void SetStage(int value) override;
    void OnBuilt() override;
};
