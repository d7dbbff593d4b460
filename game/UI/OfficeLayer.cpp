/*
 * Shows the office's three upgrade lines and sells their levels. RefreshInfo writes the levels and
 * figures, then calls RefreshBtn, which works out the prices and stores them in costRequires
 * together with the pence they were judged against. DoLevelUp raises a level, pays the stored
 * price and refreshes everything. Update compares the pence with the stored amount, so the buttons
 * are redone only when it has changed.
 */
#include "UI/OfficeLayer.h"

#include "Home/CropOffice.h"
#include "Home/RobotController.h"
#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/TaskManager.h"
#include "Managers/VibrationManager.h"
#include "Tools/Number.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr float kSecondsPerMinute = 60;

engine::BigDecimal Pence() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->pence : engine::BigDecimal();
}

std::string Seconds(float value) { return UpgradeRow::FloatText(Number::DecimalNumber(value, 2)) + "s"; }

}  // namespace

void OfficeLayer::Awake() {
    BuildingLayer::Awake();
    engine::Ref<OfficeLayer> self(this);
    for (int i = 0; i < kLines; ++i) {
        // i is captured by value, so each button keeps its own line number, which DoLevelUp uses
        // as an index.
        if (engine::Button* btn = rows[static_cast<std::size_t>(i)].btn.get()) btn->onClick.AddListener([self, i] {
            if (self) self->DoLevelUp(i);
        });
    }
}

void OfficeLayer::OnOpen() {
    BuildingLayer::OnOpen();
    // ShowLightning only switches the flashes and the mask on; they are cleared here at the next
    // opening.
    for (const auto& flash : lightnings)
        if (flash) flash->SetActive(false);
    if (lightningMask) lightningMask->SetActive(false);
    RefreshInfo();
}

// Pence changes while the screen is open (income, payments) re-light the buttons.
void OfficeLayer::Update() {
    if (IsOpen() && Pence() != shownPence_) RefreshBtn();
}

RobotController* OfficeLayer::Miner() const { return office ? office->worker.get() : nullptr; }

void OfficeLayer::RefreshInfo() {
    const CropOffice* building = office.get();
    if (!building) return;
    rows[GatherSpeedLine].ShowLevel(building->speedLv);
    if (txtMineSpeed) txtMineSpeed->set_text(Seconds(building->gatherTime));
    if (txtEarn) {
        // Pence per gathering times the gatherings in a minute: 10 pence every 4 seconds is 10 *
        // 60 / 4 = 150 a minute.
        const engine::BigDecimal perMinute = building->pence * engine::BigDecimal(kSecondsPerMinute) /
                                             engine::BigDecimal(building->gatherTime);
        txtEarn->set_text(Number::Numdispose(perMinute) + "/m");
    }
    // Without a miner the line keeps its texts, and RefreshBtn passes it as maxed.
    if (const RobotController* miner = Miner()) {
        rows[MinerLine].ShowLevel(miner->level);
        if (txtWorkerSpeed) txtWorkerSpeed->set_text(UpgradeRow::RobotSpeedText(miner->level));
        if (txtCapacity) txtCapacity->set_text(UpgradeRow::RobotCapacityText(miner->level));
    }
    rows[CooldownLine].ShowLevel(building->cdLv);
    if (txtSlimeCd) txtSlimeCd->set_text(Seconds(building->slimeCdTime));
    RefreshBtn();
}

void OfficeLayer::RefreshBtn() {
    // Stored before the check for a building, so that Update does not call again each frame when
    // there is none.
    shownPence_ = Pence();
    const CropOffice* building = office.get();
    if (!building) return;
    // The order must match Line, since rows, maxed and DoLevelUp all use the same index.
    costRequires = {building->CalculateCost(CropOffice::GatherSpeed), building->CalculateCost(CropOffice::MinerLevel),
                    building->CalculateCost(CropOffice::Cooldown)};
    const RobotController* miner = Miner();
    const std::array<bool, kLines> maxed{building->speedLv >= CropOffice::kMaxSpeedLv,
                                         !miner || miner->level >= RobotController::kMaxLevel,
                                         building->cdLv >= CropOffice::kMaxCdLv};
    for (std::size_t i = 0; i < kLines; ++i) rows[i].ShowCost(costRequires[i], shownPence_, maxed[i]);
}

// The buttons' states guard the price and the cap; the press pays what the line showed.
void OfficeLayer::DoLevelUp(int index) {
    CropOffice* building = office.get();
    if (!building) return;
    TaskManager* tasks = TaskManager::Instance();
    // In each case InitProduction follows the raised level and comes before RefreshInfo, which
    // reads the building's times and the miner's level for the texts.
    switch (index) {
    case CooldownLine:
        ++building->cdLv;
        building->InitProduction();
        break;
    case MinerLine: {
        RobotController* miner = Miner();
        // Leaves before anything is paid.
        if (!miner) return;
        ++miner->level;
        miner->InitProduction();
        if (tasks) tasks->CheckTask(kMinerTask, 1);
        break;
    }
    // The gather speed line comes here.
    default:
        ++building->speedLv;
        building->InitProduction();
        if (tasks) tasks->CheckTask(kGatherSpeedTask, 1);
        break;
    }
    // Paid before RefreshInfo, which overwrites costRequires with the prices of the next levels. A
    // line that showed 50 takes 50, even if the next level costs 80.
    if (HomeManager* home = HomeManager::Instance())
        home->UpdatePence(-costRequires[static_cast<std::size_t>(index)], 0);
    building->UpdateCost();
    RefreshInfo();
    VibrationManager::Vibrate(VibrationManager::kUpgradeMilliseconds);
    building->ShowVfx();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUpStar();
}

void OfficeLayer::ShowLightning() {
    const TaskManager* tasks = TaskManager::Instance();
    const int type = tasks ? tasks->navigateTaskType : 0;
    // The task numbers run opposite to the flashes: task 4 lights flash 1, and task 5 lights flash
    // 0. Other tasks light nothing.
    engine::GameObject* flash = type == kMinerTask         ? lightnings[1].get()
                                : type == kGatherSpeedTask ? lightnings[0].get()
                                                           : nullptr;
    if (!flash) return;
    engine::Ref<engine::GameObject> target(flash);
    engine::Ref<engine::GameObject> mask = lightningMask;
    // The mask goes with the miner's flash only.
    const bool withMask = type == kMinerTask;
    // The task is read now, but the flash comes 0.8 seconds later, so the handles are tested again
    // then.
    engine::DOTween::DelayedCall(kLightningDelay, [target, mask, withMask] {
        if (target) target->SetActive(true);
        if (withMask && mask) mask->SetActive(true);
    }).SetTarget(this);
}
