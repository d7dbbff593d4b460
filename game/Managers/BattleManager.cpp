/*
 * Links battles to the home island. FillBattleBonuses writes the island's strength into
 * FabManager, and after a win ReceiveReward and GetExpReward read the earnings back from it.
 * Rewards and scenes take turns through HomeManager's callback queue, where DoCallBack starts the
 * next step. CompleteStage and OpenStage are timed camera sequences that change the stages partway
 * through. A stage's progress is held both on the stage and in the field's status array, and
 * DoComplete writes the two together.
 */
#include "Managers/BattleManager.h"

#include "Controller/CameraHomeController.h"
#include "Home/BattleField.h"
#include "Home/BattleGate.h"
#include "Home/BattleStage.h"
#include "Home/Cage.h"
#include "Managers/BuildManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/EngineManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/ReviewService.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "UI/ShopLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

// The tables were tuned with the single-precision tenth.
constexpr float kPenceShare = 0.1f;
constexpr int kAttackDuty = 33;
constexpr int kHealthDuty = 34;
constexpr int kTechAttack = 1;
constexpr int kTechHealth = 2;
constexpr int kBattleProfitBonus = 5;
constexpr int kReviewedStage = 2;

// Null while there is no BuildManager or the island has no battle field, so callers test the
// result.
BattleField* Field() {
    const BuildManager* build = BuildManager::Instance();
    return build ? build->battleField.get() : nullptr;
}

CameraHomeController* Camera() { return engine::FindObjectOfType<CameraHomeController>(); }

void Back() {
    if (CameraHomeController* camera = Camera()) camera->WatchPlayer(BattleManager::kCameraSeconds);
}

}  // namespace

void BattleManager::OnDestroy() {
    rewardList.clear();
    Singleton::OnDestroy();
}

// The pence base is a tenth of the island's profit per minute, raised by the engine bonus: a
// profit of 1000 with a bonus of 0.5 gives 1000 * 0.1 * 1.5 = 150. A manager that is absent counts
// as no bonus, so the battle can still be filled in.
void BattleManager::FillBattleBonuses(FabManager& fab) {
    const BuildManager* build = BuildManager::Instance();
    const EngineManager* engines = EngineManager::Instance();
    const float bonus = 1 + (engines ? engines->profitBonus[kBattleProfitBonus] : 0.f);
    const engine::BigDecimal profit = build ? build->GetProgressProfit() : engine::BigDecimal();
    fab.pence = profit * engine::BigDecimal(kPenceShare) * engine::BigDecimal(bonus);
    const TechManager* tech = TechManager::Instance();
    fab.techValues = {tech ? tech->values[kTechAttack] : 0.f, tech ? tech->values[kTechHealth] : 0.f};
    PartnerManager* partners = PartnerManager::Instance();
    // Partner rates are whole percents: 25 becomes 0.25.
    const auto rate = [partners](int duty) {
        return partners ? static_cast<float>(partners->GetRate(duty)) * 0.01f : 0.f;
    };
    fab.partnerValues = {rate(kAttackDuty), rate(kHealthDuty)};
    fab.isAd = false;
    fab.season = build ? build->season : 0;
}

// Builds a chain of steps: one box now, the other boxes queued in slot order, and the exp step
// last. With boxList {0, 2, 1}, slot 1 opens at once with 2 boxes, and slot 2 waits in the queue
// with 1.
void BattleManager::ReceiveReward() {
    HomeManager* home = HomeManager::Instance();
    if (!home) return;
    home->map += 1;
    const FabManager* fab = FabManager::Instance();
    bool opened = false;
    for (int slot = 0; fab && slot < static_cast<int>(fab->boxList.size()); ++slot) {
        const int count = fab->boxList[static_cast<std::size_t>(slot)];
        if (count <= 0) continue;
        if (!opened) {
            OpenBattleBox(slot, count, true);
            opened = true;
        } else {
            // Slot and count are captured by value because the step runs after this loop has
            // ended.
            home->AddCallBack([this, slot, count] { OpenBattleBox(slot, count, false); });
        }
    }
    home->AddCallBack([this] {
        // SetTarget ties the delayed call to this object, whose members the lambda uses.
        engine::DOTween::DelayedCall(kExpRewardDelay, [this] { GetExpReward(); }).SetTarget(this);
    });
    // Without a box screen to start the queued steps, the first one starts now.
    if (!opened) home->DoCallBack();
}

// The partner slots pass their slot number on as the box id, while both bags pass 0 as theirs.
void BattleManager::OpenBattleBox(int id, int count, bool isDelay) {
    const LayerHomeManager* router = LayerHomeManager::Instance();
    ShopLayer* shop = router ? router->shopLayer.get() : nullptr;
    if (!shop) return;
    if (id == kPartnerBoxSlot || id == kBasicBoxSlot) shop->OpenPartnerBox(id, count, false, isDelay);
    else if (id == kClothBagSlot) shop->OpenClothBag(0, count, false, isDelay);
    else if (id == kEngineBagSlot) shop->OpenEngineBag(0, count, false, isDelay);
}

// Rebuilds the list from nothing on each call, so earlier winnings aren't shown again, and leaves
// out amounts of zero.
void BattleManager::GetExpReward() {
    rewardList.clear();
    const FabManager* fab = FabManager::Instance();
    if (!fab) return;
    if (fab->exp > 0) rewardList.push_back(PropMeta{PropType::Exp, 0, 0, fab->exp});
    if (fab->honor > 0) rewardList.push_back(PropMeta{PropType::Honor, 0, 0, fab->honor});
    if (fab->pence > 0) rewardList.push_back(PropMeta{PropType::Pence, 0, 0, fab->pence});
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (router && !rewardList.empty()) {
        router->OpenRewardLayer(rewardList);
        return;
    }
    // No popup to close: the next step runs now.
    if (HomeManager* home = HomeManager::Instance()) home->DoCallBack();
}

// Takes the stages in order and stops at the first one below kStagePassed, so this index moves on
// as soon as a stage's entry in the field is marked passed.
int BattleManager::GetBattleIndex() const {
    const BattleField* field = Field();
    if (!field) return -1;
    for (int i = 0; i < BattleField::kStages; ++i) {
        if (field->status[static_cast<std::size_t>(i)] < kStagePassed) return i;
    }
    return -1;
}

BattleStage* BattleManager::GetBattleStage(int id) const {
    const BattleField* field = Field();
    if (!field) return nullptr;
    for (int i = 0; i < BattleField::kStages; ++i) {
        BattleStage* stage = field->Stage(i);
        if (stage && stage->stageId == id) return stage;
    }
    return nullptr;
}

// Timeline: the camera goes to the gate, DoComplete runs at 1.5 s, the camera turns back at 2.1 s,
// and the next queued step starts at 3.1 s, once the camera has had its second to return.
void BattleManager::CompleteStage() {
    const int i = GetBattleIndex();
    const BattleField* field = Field();
    BattleStage* stage = field ? field->Stage(i) : nullptr;
    if (!stage) return;
    CameraHomeController* camera = Camera();
    if (camera && stage->gate) camera->WatchTarget(*stage->gate->transform(), kCameraSeconds);
    engine::DOTween::Sequence()
        .AppendInterval(kGateShotSeconds)
        .AppendCallback([this] { DoComplete(); })
        .AppendInterval(kPassedHoldSeconds)
        .AppendCallback(Back)
        .AppendInterval(kCameraSeconds)
        .AppendCallback([] {
            if (HomeManager* home = HomeManager::Instance()) home->DoCallBack();
        })
        .SetTarget(this);
    // Queued right away, well before the sequence calls DoCallBack at its end, so the request
    // waits its turn behind steps already in the queue.
    if (stage->stageId == kReviewedStage) {
        if (HomeManager* home = HomeManager::Instance()) home->AddCallBack([] { ReviewService::RequestReview(); });
    }
}

void BattleManager::DoComplete() {
    // The index is worked out afresh and must be read before the status changes below; afterwards
    // GetBattleIndex would already name the following stage.
    const int i = GetBattleIndex();
    BattleField* field = Field();
    BattleStage* stage = field ? field->Stage(i) : nullptr;
    if (!stage) return;
    if (stage->gate) stage->gate->DoOpen(true);
    // Both copies are set: GetBattleIndex reads the field's array, while the check on the next
    // stage below reads the stage's own status.
    stage->status = kStagePassed;
    field->status[static_cast<std::size_t>(i)] = kStagePassed;
    if (TaskManager* tasks = TaskManager::Instance()) {
        tasks->CheckTask(kClearStageTask, 1);
        tasks->CheckTask(kClearStageMainTask, 1);
    }
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kClearStageEmpireTask, 1);
    BattleStage* next = i + 1 < BattleField::kStages ? field->Stage(i + 1) : nullptr;
    // A next stage that is already open gets its gate opened here too, with false where the passed
    // stage's gate gets true.
    if (next && next->status == kStageOpen && next->gate) next->gate->DoOpen(false);
}

// Goes through the whole field without stopping at the first match, so several stages that share
// an id are all uncovered, each by its own sequence.
void BattleManager::OpenStage(int id) {
    const BattleField* field = Field();
    if (!field) return;
    for (int i = 0; i < BattleField::kStages; ++i) {
        BattleStage* stage = field->Stage(i);
        if (!stage || stage->stageId != id) continue;
        // The callbacks run seconds later, so they hold a Ref they can test rather than a bare
        // pointer to a stage that may be gone by then.
        const engine::Ref<BattleStage> opened(stage);
        if (CameraHomeController* camera = Camera()) camera->WatchTarget(*stage->transform(), kCameraSeconds);
        engine::DOTween::Sequence()
            .AppendInterval(kUncoverShotSeconds)
            .AppendCallback([opened] {
                if (opened) opened->DoOpen();
            })
            .AppendInterval(kCageShowDelay)
            .AppendCallback([opened, this] {
                Cage* cage = opened ? opened->cage.get() : nullptr;
                // With no visible cage the camera turns back at 2.2 s; otherwise the cage is shown
                // and the camera stays on it for another 1.5 s.
                if (!cage || !cage->gameObject()->activeInHierarchy()) return Back();
                cage->Show();
                engine::DOTween::DelayedCall(kCageShowHold, [] { Back(); }).SetTarget(this);
            })
            .SetTarget(this);
    }
}
