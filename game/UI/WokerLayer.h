// The worker office's screen: a line each for the Refiner (0) and the Factory robot (1), with the
// robot's level, speed and bag and the button that buys its next level for pence.
#pragma once

#include <array>

#include "UI/BuildingLayer.h"
#include "UI/UpgradeRow.h"
#include "engine/math/BigDecimal.h"

class WorkerOffice;

class WokerLayer : public BuildingLayer {
public:
    static constexpr int kRows = 2;
    static constexpr int kRefinerTask = 106;
    static constexpr float kLightningDelay = 0.8f;

    std::array<UpgradeRow, kRows> rows;
    std::array<engine::Ref<engine::Text>, kRows> txtSpeeds;
    std::array<engine::Ref<engine::Text>, kRows> txtCapacitys;
    engine::Ref<engine::GameObject> lightning;
    engine::Ref<engine::GameObject> lightningMask;
    engine::Ref<WorkerOffice> office;
    // The cost each line showed when last refreshed: what its button pays.
    std::array<engine::BigDecimal, kRows> costRequires;

    void Awake() override;
    void Update() override;

    void RefreshBtn();
    void DoLevelUp(int index);
    // Flashes the Refiner's button when the player is being guided to level it up.
    void ShowLightning();

protected:
    void OnOpen() override;

private:
    engine::BigDecimal shownPence_;
};
