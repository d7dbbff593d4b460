// The island's smith house, a pence-built station that makes smith tickets once built: one pile
// of five every ten minutes into its yard, at most 36, collected whole by the avatar stepping on
// the yard's pad. A strip over the house shows the tickets waiting and the time to the next pile.
#pragma once

#include <vector>

#include "Home/SiteBuilding.h"
#include "Managers/PropMeta.h"
#include "engine/core/Ref.h"

class StripSmith;

class SmithHouse : public SiteBuilding {
public:
    static constexpr double kPileSeconds = 600;
    static constexpr int kMaxPiles = 36;
    static constexpr int kTicketsPerPile = 5;
    static constexpr int kTicketsPerLayer = 6;
    static constexpr int kOpenTaskType = 112;  // the task that asks for the smith house
    static constexpr int kBuiltDialog = 3;
    static constexpr float kUiPopSeconds = 0.2f;
    static constexpr float kRewardDelay = 0.7f;
    static constexpr int kBuildExp = 3;
    // The camera's visit to the first battle stage once the house stands.
    static constexpr float kStageOpenDelay = 1.f;
    static constexpr float kCageDelay = 1.2f;
    static constexpr float kReturnDelay = 1.5f;
    static constexpr float kDialogDelay = 1.f;
    static constexpr float kWatchSeconds = 0.5f;

    float stripHeight = 4;  // where the strip floats over the house
    engine::Ref<engine::GameObject> uiSet;  // the world widget over the house, made at start
    float uiScale = 1;
    engine::Ref<StripSmith> stripSmith;
    engine::Ref<engine::GameObject> yard;  // child 0 its pad, children 1 to 36 the tickets
    engine::Ref<engine::GameObject> forgeSet;  // the forge's floor pad, shown once built
    int pileCount = 0;
    std::vector<PropMeta> rewardList;

    BuildingKind buildingKind() const override { return BuildingKind::SmithHouse; }
    void Start() override;
    // Called every second by the home clock while the house is built.
    void UpdateTime();
    // The end of the forge's announcement: the house's widget pops in and its task step counts.
    void OpenUISet();
    // The avatar took the yard: the tickets fly to it and the reward popup grants them.
    void CollectTicket();

protected:
    void SetStage(int value) override;
    void OnBuilt() override;
    void ShowStageParts() override;

private:
    void MakeStrip();
    void UpdateYard();
    void VisitFirstStage();
};
