/*
 * Runs one stage spot through its life. Init settles the saved status against the island's map
 * number and a fresh win, then sets the looks from it. DoOpen uncovers the stage, GoBattle walks
 * the avatar in and DoBattle fills the hand-over data for the battle scene. Status changes made
 * through SetStatus are mirrored into the battle field's array, so the two stay equal.
 */
#include "Home/BattleStage.h"

#include "Battle/GunnerController.h"
#include "Data/CfgReward.h"
#include "Home/BattleField.h"
#include "Home/BattleGate.h"
#include "Home/Cage.h"
#include "Home/DollPlayerController.h"
#include "Home/Traveler.h"
#include "Managers/AudioManager.h"
#include "Managers/BattleManager.h"
#include "Managers/BuildManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "UI/UIHomeManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr int kBlueprintGuest = 100;

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

bool BackFromStageWin() {
    const FabManager* fab = FabManager::Instance();
    return fab && fab->result && fab->mode == 0;
}

}  // namespace

void BattleStage::Init(int id, int sts, int idx) {
    index = idx;
    status = sts;
    stageId = id;
    const HomeManager* home = HomeManager::Instance();
    const int map = home ? home->map : 1;
    // The order matters: the looks are drawn from the settled status, and the last call writes
    // that status to the battle field.
    SettleStatus(map, BackFromStageWin());
    SetLooks(map);
    SetStatus(status);
}

void BattleStage::SettleStatus(int map, bool backFromWin) {
    // A stage number below the island's map is already behind the player: stage 3 on map 5 becomes
    // Passed. Won is left out so that its waiting reward is still handled below, and None is left
    // out because its id 0 would pass the comparison.
    if (stageId < map && (status == kStageCovered || status == kStageOpen)) {
        status = kStagePassed;
        return;
    }
    if (status == kStageWon && !backFromWin) {
        // Left won with its reward uncollected: finished now, the reward granted directly.
        if (BattleManager* battle = BattleManager::Instance()) battle->DoComplete();
        const RewardData* reward = CfgReward::Instance().GetData(stageId);
        // A guest value of 100 stands for a machine blueprint, not a traveler; other values above
        // zero become a partner card, numbered from the traveler base.
        if (reward && reward->guest == kBlueprintGuest) {
            if (HomeManager* home = HomeManager::Instance()) home->UpdateMachinePrint();
        } else if (PartnerManager* partners = PartnerManager::Instance(); reward && reward->guest > 0 && partners) {
            partners->AddCard(reward->guest + Traveler::kTravelerDutyBase, 1);
        }
        if (UIHomeManager* hud = UIHomeManager::Instance(); hud && stageId == 1) {
            UIHomeManager::SetBtnAvailable(hud->btnPartner.get(), true);
        }
        return;
    }
    const FabManager* fab = FabManager::Instance();
    // The handle needs no null test here, since backFromWin is true only when the manager exists.
    // With battleMap at 4, an open stage 3 becomes Won, while other open stages stay as they are.
    if (status == kStageOpen && backFromWin && fab->battleMap == stageId + 1) status = kStageWon;
}

void BattleStage::SetLooks(int map) {
    if (status == kStageNone) {
        Show(tree, true);
        Show(cloud, true);
        if (cage) cage->gameObject()->SetActive(false);
        if (gate) gate->Init(BattleGate::kClosed, false);
        return;
    }
    Show(tree, false);
    Show(cloud, status == kStageCovered);
    const RewardData* reward = CfgReward::Instance().GetData(stageId);
    const int guest = reward ? reward->guest : 0;
    const bool hard = reward && reward->hard;
    if (status == kStagePassed) {
        if (cage) cage->gameObject()->SetActive(false);
        if (gate) gate->Init(BattleGate::kPassed, hard);
        return;
    }
    if (cage) {
        // A guest of 0 normally means no cage, but stage 1 shows one even then. Stage 2 with guest
        // 0 has none, and neither does a blueprint stage.
        const bool caged = guest != kBlueprintGuest && (guest != 0 || stageId < 2);
        cage->gameObject()->SetActive(caged);
        if (caged) cage->Init(guest);
    }
    // Only the open stage that matches the current map gets the entry look; a covered one stays
    // closed even when its number matches.
    if (gate) gate->Init(status == kStageOpen && stageId == map ? BattleGate::kEntry : BattleGate::kClosed, hard);
}

void BattleStage::SetStatus(int value) {
    status = value;
    const BuildManager* build = BuildManager::Instance();
    // The index goes straight into a six-element array, so Init must have set it to a spot from 0
    // to 5.
    if (BattleField* field = build ? build->battleField.get() : nullptr) field->status[static_cast<std::size_t>(index)] = value;
}

void BattleStage::DoOpen() {
    if (stageId > 1 && gate) gate->DoOpen(false);
    if (cloud) {
        if (auto* anim = cloud->GetComponent<engine::Animator>()) anim->SetTrigger("Open");
        // The callback holds its own handle to the cloud and hides it after 1.5 s, leaving the
        // opening animation time to play.
        const engine::Ref<engine::GameObject> cover = cloud;
        engine::DOTween::DelayedCall(kCloudSeconds, [cover] { Show(cover, false); }).SetTarget(this);
    }
    SetStatus(kStageOpen);
    AudioManager* audio = AudioManager::Instance();
    if (audio && cloudSound) audio->PlaySound(cloudSound);
}

void BattleStage::GoBattle() {
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->HideAllUI();
    HomeManager* home = HomeManager::Instance();
    if (home) home->AddMoveLock();
    if (DollPlayerController* avatar = home ? home->player.get() : nullptr) {
        if (avatar->agent) {
            // The agent is enabled before the destination is given, and its speed is cut to 0.7 of
            // its current value for the walk in.
            avatar->agent->set_enabled(true);
            avatar->agent->speed *= kWalkInSpeedRate;
        }
        avatar->GoDestination(transform()->position(), 0);
    }
    const engine::Ref<BattleStage> self(this);
    // The handle is tested when the delay ends, so a stage destroyed within that second starts no
    // battle.
    engine::DOTween::DelayedCall(kBattleDelay, [self] {
        if (self) self->DoBattle();
    }).SetTarget(this);
}

void BattleStage::DoBattle() {
    FabManager* fab = FabManager::Instance();
    // The flag set below also guards against a second call, which would fill the hand-over again.
    if (!fab || fab->isBattled) return;
    fab->mode = 0;
    fab->isBattled = true;
    const HomeManager* home = HomeManager::Instance();
    fab->battleMap = home ? home->map : 1;
    BattleManager::FillBattleBonuses(*fab);
    // Saved once the mode, map and bonuses are filled in, and before the scene change is started.
    if (SaveManager* save = SaveManager::Instance()) save->SaveData();
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenCircleLayer();
}

void BattleStage::ReadyComplete() {
    const HomeManager* home = HomeManager::Instance();
    DollPlayerController* avatar = home ? home->player.get() : nullptr;
    GunnerController* gun = avatar ? avatar->GetComponent<GunnerController>() : nullptr;
    // A hidden or absent cage skips the gun set-up, but the stage is still marked Won.
    if (cage && cage->gameObject()->activeSelf()) {
        cage->state = Cage::kRaised;
        if (gun) {
            gun->set_enabled(true);
            gun->cage = cage;
        }
    }
    SetStatus(kStageWon);
}
