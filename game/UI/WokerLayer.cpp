/*
 * Drives a screen of two upgrade lines: it fills each from the office's workers and, on a press,
 * raises that robot's level and charges for it. RefreshBtn copies the price into costRequires and
 * DoLevelUp later charges that copy, so a refresh has to come before a press. While the screen is
 * open, Update compares the current pence with shownPence_ and refreshes only on a difference.
 */
#include "UI/WokerLayer.h"

#include "Home/RobotController.h"
#include "Home/WorkerOffice.h"
#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/TaskManager.h"
#include "Managers/VibrationManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

namespace {

// A default BigDecimal stands in when there is no HomeManager, so callers need no null check.
engine::BigDecimal Pence() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->pence : engine::BigDecimal();
}

}  // namespace

void WokerLayer::Awake() {
    BuildingLayer::Awake();
    // The listeners test a Ref instead of using a bare this, so a press after the layer is gone
    // does nothing. Each captures its own i by value.
    engine::Ref<WokerLayer> self(this);
    for (int i = 0; i < kRows; ++i) {
        if (engine::Button* btn = rows[static_cast<std::size_t>(i)].btn.get()) btn->onClick.AddListener([self, i] {
            if (self) self->DoLevelUp(i);
        });
    }
}

void WokerLayer::OnOpen() {
    BuildingLayer::OnOpen();
    if (lightning) lightning->SetActive(false);
    if (lightningMask) lightningMask->SetActive(false);
    RefreshBtn();
}

// Pence changes while the screen is open (income, payments) re-light the buttons.
void WokerLayer::Update() {
    if (IsOpen() && Pence() != shownPence_) RefreshBtn();
}

void WokerLayer::RefreshBtn() {
    // Stored before the null check: otherwise, with no office, Update could call this again every
    // frame.
    shownPence_ = Pence();
    WorkerOffice* building = office.get();
    if (!building) return;
    for (std::size_t i = 0; i < kRows; ++i) {
        const RobotController* robot = building->workers[i].get();
        if (!robot) continue;
        const UpgradeRow& row = rows[i];
        row.ShowLevel(robot->level);
        if (txtSpeeds[i]) txtSpeeds[i]->set_text(UpgradeRow::RobotSpeedText(robot->level));
        if (txtCapacitys[i]) txtCapacitys[i]->set_text(UpgradeRow::RobotCapacityText(robot->level));
        costRequires[i] = building->nextCosts[i];
        row.ShowCost(costRequires[i], shownPence_, robot->level >= RobotController::kMaxLevel);
    }
}

// The buttons' states guard the price and the cap; the press pays what the line showed.
void WokerLayer::DoLevelUp(int index) {
    WorkerOffice* building = office.get();
    const auto i = static_cast<std::size_t>(index);
    RobotController* robot = building ? building->workers[i].get() : nullptr;
    if (!robot) return;
    ++robot->level;
    robot->InitProduction();
    // Charge before RefreshBtn runs below, as it overwrites costRequires[i] with the office's new
    // price.
    if (HomeManager* home = HomeManager::Instance()) home->UpdatePence(-costRequires[i], 0);
    building->UpdateCost();
    RefreshBtn();
    VibrationManager::Vibrate(VibrationManager::kUpgradeMilliseconds);
    building->ShowVfx();
    if (index == 0)
        if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kRefinerTask, 1);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUpStar();
}

void WokerLayer::ShowLightning() {
    const TaskManager* tasks = TaskManager::Instance();
    if (!tasks || tasks->navigateTaskType != kRefinerTask) return;
    engine::Ref<WokerLayer> self(this);
    // The layer may be gone when the delay ends, hence the test of self.
    engine::DOTween::DelayedCall(kLightningDelay, [self] {
        if (!self) return;
        if (self->lightning) self->lightning->SetActive(true);
        if (self->lightningMask) self->lightningMask->SetActive(true);
    }).SetTarget(this);
}
