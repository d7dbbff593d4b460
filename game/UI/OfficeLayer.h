// The mine office's screen: three upgrade lines, 0 the gather speed (the miner robot's seconds
// per slime and the pence it earns a minute), 1 the miner robot (its speed and bag) and 2 the
// slimes' regrowth time, each with the button that buys its next level for pence.
#pragma once

#include <array>

#include "UI/BuildingLayer.h"
#include "UI/UpgradeRow.h"
#include "engine/math/BigDecimal.h"

class CropOffice;
class RobotController;

class OfficeLayer : public BuildingLayer {
public:
    static constexpr int kLines = 3;
    enum Line : int { GatherSpeedLine = 0, MinerLine = 1, CooldownLine = 2 };
    static constexpr int kMinerTask = 4;
    static constexpr int kGatherSpeedTask = 5;
    static constexpr float kLightningDelay = 0.8f;

    std::array<UpgradeRow, kLines> rows;
    engine::Ref<engine::Text> txtMineSpeed;
    engine::Ref<engine::Text> txtEarn;
    engine::Ref<engine::Text> txtWorkerSpeed;
    engine::Ref<engine::Text> txtCapacity;
    engine::Ref<engine::Text> txtSlimeCd;
    // The flashes over the gather-speed (0) and the miner robot's (1) buttons.
    std::array<engine::Ref<engine::GameObject>, 2> lightnings;
    engine::Ref<engine::GameObject> lightningMask;
    engine::Ref<CropOffice> office;
    // The cost each line showed when last refreshed: what its button pays.
    std::array<engine::BigDecimal, kLines> costRequires;

    void Awake() override;
    void Update() override;

    void RefreshInfo();
    void RefreshBtn();
    void DoLevelUp(int index);
    // Flashes the line the player is being guided to level up.
    void ShowLightning();

protected:
    void OnOpen() override;

private:
    RobotController* Miner() const;
    engine::BigDecimal shownPence_;
};
