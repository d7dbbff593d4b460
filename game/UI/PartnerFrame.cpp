/*
 * Shows one partner from a copied record, while level-ups and claims are written to the live
 * record held by PartnerManager. Live() finds that record by the cfgId in the copy, so Init has to
 * fill the copy before the buttons or the timer can act on the right partner. After a change the
 * live record is copied back and RefreshAttr redraws from the copy; then the cards, marks, tasks
 * and machine screen are told. A one-second timer between OnOpen and OnClose keeps the claim
 * countdown on screen.
 */
#include "UI/PartnerFrame.h"

#include <algorithm>

#include "Data/CfgPartner.h"
#include "Managers/AudioManager.h"
#include "Managers/DropManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/TaskManager.h"
#include "Tools/Number.h"
#include "Tools/Utils.h"
#include "UI/CardPartner.h"
#include "UI/MachineLayer.h"
#include "UI/PartnerLayer.h"
#include "UI/PartnerLook.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;

namespace {

constexpr int kOwnBuddy = 20;           // task types 21-28: a partner reached level type - 20
constexpr int kLastOwnBuddyLevel = 8;
constexpr int kUpgradeBuddy = 108;
constexpr int kEmpireUpgradeBuddy = 16;
constexpr int kLastAmountDuty = 31;
// Indexed by duty - kDiamondClaim: 27 shows "5", 30 shows "150" and 31 an empty text. DoReceive
// has its own amounts, so a change to one needs the same change in the other.
constexpr std::array<const char*, 5> kClaimAmounts{"5", "3", "2", "150", ""};
constexpr float kSecondsPerHour = 3600;

// A missing image or an index outside the list leaves the old picture standing.
void Picture(engine::Image* image, const std::vector<std::string>& sprites, int index) {
    if (image && index >= 0 && index < static_cast<int>(sprites.size())) image->set_sprite(sprites[static_cast<std::size_t>(index)]);
}

void SetX(engine::Component* part, float x) {
    if (auto* rect = part ? part->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
        rect->set_anchoredPosition({x, rect->anchoredPosition().y});
}

// Two tweens in a row, up to 1.2 and back. The second aims at a scale of 1, not at the scale found
// at the start, so pops that overlap do not leave the part enlarged.
void Pop(engine::Component* part) {
    if (!part) return;
    engine::Transform* t = part->transform();
    engine::DOTween::Sequence()
        .Append(engine::DOScale(t, PartnerFrame::kPopScale, PartnerFrame::kPopSeconds))
        .Append(engine::DOScale(t, 1.f, PartnerFrame::kPopSeconds))
        .SetTarget(t);
}

}  // namespace

void PartnerFrame::Awake() {
    LayerBase::Awake();
    // The listeners keep a Ref and test it at each click, so a click does nothing once the Ref is
    // empty.
    engine::Ref<PartnerFrame> self(this);
    if (btnLevelUp) btnLevelUp->onClick.AddListener([self] {
        if (self) self->DoLevelUp(false);
    });
    if (btnReceive) btnReceive->onClick.AddListener([self] {
        if (self) self->DoReceive();
    });
}

// Null without a manager or a matching partner; callers test for it before they write.
PartnerMeta* PartnerFrame::Live() const {
    PartnerManager* partners = PartnerManager::Instance();
    return partners ? partners->GetPartnerByDuty(meta.cfgId) : nullptr;
}

void PartnerFrame::OnOpen() {
    if (starUpVfx) starUpVfx->SetActive(false);
    // The first tick comes without delay, so the countdown does not wait a second to appear.
    // OnClose cancels the timer by the same name.
    InvokeRepeating("UpdateTime", &PartnerFrame::UpdateTime, 0.f, 1.f);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer();
}

// The button's interactable flag is also the state UpdateTime reads to tell whether the end of the
// countdown has been handled.
void PartnerFrame::LockReceive(bool locked) {
    if (btnReceive) btnReceive->set_interactable(!locked);
    if (receiveGray) receiveGray->set_factor(locked ? 1.f : 0.f);
}

void PartnerFrame::Init(const PartnerMeta& data) {
    // A copy: drawing and the timer change this record, never the live one.
    meta = data;
    const int duty = data.cfgId;
    engine::LocalizedText::Compose(txtName.get(), [duty] { return PartnerLook::Name(duty); });
    if (txtRarity) {
        engine::LocalizedText::Term(txtRarity.get(), "Rarity" + std::to_string(data.quality + 1));
        txtRarity->color = PartnerLook::RarityColor(data.quality);
    }
    Picture(bg.get(), bgSprites, data.quality);
    Picture(cardIcon.get(), cardSprites, data.quality);
    Picture(stripFill.get(), stripSprites, data.quality);
    Picture(portrait.get(), portraits, duty - PartnerManager::kFirstMachinePartner);
    const PartnerLook::DutyTerms& terms = PartnerLook::TermsOf(duty);
    const bool claim = PartnerManager::IsClaimPartner(duty);
    if (claimRow) claimRow->SetActive(claim);
    if (buildingIcon) buildingIcon->gameObject()->SetActive(!claim);
    engine::LocalizedText::Compose(txtDuty.get(), [duty] { return PartnerLook::DutyLine(duty); });
    engine::LocalizedText::Term(txtDesc.get(), terms.frameDesc);
    if (claim) {
        // The five duties 27 to 31 use sprites 10 to 14; duty 35 stands apart and takes the next
        // one, so the sprite list has no gap for 32 to 34.
        Picture(claimIcon.get(), claimSprites, duty == kEngineBag ? 15 : duty - 17);
        // Duty 35 would give index 8, past the five amounts, so it gets an empty text instead.
        if (txtAmount) txtAmount->set_text(duty <= kLastAmountDuty ? kClaimAmounts[static_cast<std::size_t>(duty - kDiamondClaim)] : "");
        // awardTime counts the seconds left; zero or less means the claim is ready.
        const bool ready = data.awardTime <= 0;
        LockReceive(!ready);
        // While the claim is still running, the text is left to UpdateTime.
        if (ready) engine::LocalizedText::Term(txtTime.get(), "Claimable");
    } else {
        Picture(buildingIcon.get(), spriteBuilding, terms.icon);
    }
    RefreshAttr();
}

// Draws from the copy alone, so a caller that changed the live record must copy it into meta
// first.
void PartnerFrame::RefreshAttr() {
    cost = PartnerManager::GetCostCopper(meta);
    cardRequire = PartnerManager::GetCostCard(meta);
    const int duty = meta.cfgId;
    // A requirement of 0 shows a full strip and avoids a division by zero. With 3 of 10 cards the
    // fill is 0.3; with 12 of 10 it stops at 1.
    if (stripFill) stripFill->set_fillAmount(cardRequire > 0 ? std::min(static_cast<float>(meta.card) / static_cast<float>(cardRequire), 1.f) : 1.f);
    if (txtCard) txtCard->set_text(std::to_string(meta.card) + "/" + std::to_string(cardRequire));
    if (txtLevel) txtLevel->set_text(std::to_string(meta.level));
    if (txtValue) txtValue->set_text(PartnerLook::FrameValue(duty, PartnerManager::GetRate(meta)));
    // A partner is at its end at the level cap, or earlier when the next level has a rate of 0.
    // DoLevelUp refuses on the same two conditions, so they must stay in step.
    const bool atEnd = meta.level > PartnerManager::kMaxLevel - 1 || PartnerManager::GetRate(meta.level + 1, duty).sign() == 0;
    if (btnLevelUp) btnLevelUp->gameObject()->SetActive(!atEnd);
    if (arrow) arrow->SetActive(!atEnd);
    if (txtNext) txtNext->gameObject()->SetActive(!atEnd);
    // With no next value beside it the current value sits at 0; otherwise it moves left to make
    // room.
    SetX(txtValue.get(), atEnd ? 0.f : kNextX);
    if (atEnd) return;
    if (txtCostCard) txtCostCard->set_text(Number::Numdispose(BigDecimal(cardRequire)));
    // A traveler is only raised with its own cards; the others may pay the shortfall in diamonds.
    const bool stuck = duty >= PartnerManager::kFirstTraveler && meta.card < cardRequire;
    if (txtCostCard) txtCostCard->color = stuck ? PartnerLook::Hex("#FF5033") : engine::Color::white();
    if (costShadow) costShadow->effectColor.a = stuck ? kShortShadow : kShadow;
    // Written for both outcomes, so a lock set for an earlier partner or level is undone here.
    if (btnLevelUp) btnLevelUp->set_interactable(!stuck);
    if (levelUpGray) levelUpGray->set_factor(stuck ? 1.f : 0.f);
    if (txtCostCopper) txtCostCopper->set_text(Number::Numdispose(BigDecimal(cost)));
    if (txtNext) txtNext->set_text(PartnerLook::FrameValue(duty, PartnerManager::GetRate(meta.level + 1, duty)));
}

void PartnerFrame::UpdateTime() {
    if (!claimRow || !claimRow->activeSelf()) return;
    // The time is not counted down here; it is read from the live record on each tick.
    if (const PartnerMeta* live = Live()) meta.awardTime = live->awardTime;
    if (meta.awardTime > 0) {
        engine::LocalizedText::Write(txtTime.get(), Utils::GetTimeStr(meta.awardTime, 3, 0));
    } else if (btnReceive && !btnReceive->interactable()) {
        // The interactable test lets this run once, on the first tick after the time is up; later
        // ticks find the button already open.
        LockReceive(false);
        engine::LocalizedText::Term(txtTime.get(), "Claimable");
    }
}

// With isFill false, a shortage opens the shortage popup and changes nothing on the partner. With
// isFill true, cards and copper are first raised to the price, and the level-up then spends them;
// nothing is charged here for that top-up.
void PartnerFrame::DoLevelUp(bool isFill) {
    PartnerMeta* partner = Live();
    HomeManager* home = HomeManager::Instance();
    if (!partner || !home) return;
    // Cards, level and price are read afresh, since the live record may have moved on since the
    // last draw.
    meta = *partner;
    cost = PartnerManager::GetCostCopper(meta);
    cardRequire = PartnerManager::GetCostCard(meta);
    if (meta.level >= PartnerManager::kMaxLevel || PartnerManager::GetRate(meta.level + 1, meta.cfgId).sign() == 0) return;
    const BigDecimal price(cost);
    if (home->copper < price || partner->card < cardRequire) {
        if (!isFill) {
            rewardList.clear();
            // Only the missing part is listed: 7 cards of 10 gives an entry for 3.
            if (partner->card < cardRequire)
                rewardList.push_back(PropMeta::Of(PropType::PartnerCard, BigDecimal(cardRequire - partner->card), partner->cfgId, partner->quality));
            if (home->copper < price) rewardList.push_back(PropMeta::Of(PropType::Copper, price - home->copper));
            if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenShortageLayer(rewardList);
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
            return;
        }
        // The larger count is kept, so when just the copper is short, 12 cards of 10 stay 12 and 2
        // are left after the level-up.
        partner->card = std::max(partner->card, cardRequire);
        if (home->copper < price) home->copper = price;
    }
    // Kept before the raise, because ApplyBoostFollowUps needs the rates of both levels.
    const int oldLevel = partner->level;
    partner->level += 1;
    // Cannot go below zero: a shortage has either returned above or been filled.
    partner->card -= cardRequire;
    meta = *partner;
    home->UpdateCopper(-price, 0);
    if (starUpVfx) {
        // Switched off first, so the effect is activated anew even if it still shows from the last
        // level-up.
        starUpVfx->SetActive(false);
        starUpVfx->SetActive(true);
    }
    ApplyBoostFollowUps(oldLevel);
    // Copied a second time because the follow-ups may have changed awardTime.
    meta = *partner;
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (router && router->machineLayer && router->machineLayer->IsOpen()) {
        if (router->machineLayer->cardPartner) router->machineLayer->cardPartner->Refresh();
        router->machineLayer->RefreshInfo(0);
    }
    RefreshAttr();
    RefreshOthers();
    // Level 1 straight after a raise means the partner was just recruited. Its id is queued for
    // the figure to be shown when this popup or the partners screen closes.
    if (partner->level == 1 && partner->cfgId <= PartnerManager::kLastStationPartner) {
        if (PartnerManager* partners = PartnerManager::Instance()) {
            // With the queue full the id is dropped, but the level-up itself stands.
            if (static_cast<int>(partners->newPartnerIds.size()) < PartnerManager::kNewPartnerCapacity)
                partners->newPartnerIds.push_back(partner->cfgId);
        }
        // The new owner state moves the card to another section, so the grid is laid out again;
        // true keeps the scroll position.
        if (router && router->partnerLayer) router->partnerLayer->RefreshContent(true);
    }
    Pop(txtValue.get());
    Pop(txtNext.get());
    Pop(btnLevelUp.get());
    if (FabManager* fab = FabManager::Instance()) fab->isPartnerChanged = true;
    ReportLevel();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUp();
}

// A running boost or claim timer follows the new level's value.
void PartnerFrame::ApplyBoostFollowUps(int oldLevel) {
    PartnerMeta* partner = Live();
    if (!partner) return;
    const int duty = partner->cfgId;
    // Must run after the level was raised, or the difference would be zero. It can be negative
    // where a higher level shortens a wait.
    const BigDecimal change = PartnerManager::GetRate(partner->level, duty) - PartnerManager::GetRate(oldLevel, duty);
    DropManager* drops = DropManager::Instance();
    // A boost that is not running is left at zero; the level-up does not start it.
    if (duty == kHotSaleDuty) {
        if (drops && drops->speakerDuration > 0) drops->speakerDuration += static_cast<float>(change);
    } else if (duty == kTurboDuty) {
        if (drops && drops->batteryDuration > 0) drops->batteryDuration += static_cast<float>(change);
    } else if (duty <= kEngineBag && partner->awardTime > 0) {
        // Rates of claim partners are hours and the timer is seconds: going from 8 to 7 hours
        // takes 3600 off the wait. A result of zero or less simply counts as ready. The duty range
        // also takes in partners without a claim, so the running timer is part of the choice.
        partner->awardTime += static_cast<float>(change) * kSecondsPerHour;
    }
}

void PartnerFrame::RefreshOthers() {
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (router && router->partnerLayer) {
        // The card is redrawn before the tab marks, because the marks are gathered from the cells.
        router->partnerLayer->RefreshCard(meta);
        router->partnerLayer->RefreshRedMark();
    }
    if (const PartnerManager* partners = PartnerManager::Instance()) partners->CheckPartnerRedMark();
}

void PartnerFrame::ReportLevel() const {
    if (TaskManager* tasks = TaskManager::Instance()) {
        // Level 3 reports task type 23. Past level 8 there is no such type, and travelers have
        // none; the two general upgrade tasks below count for them too.
        if (meta.cfgId <= PartnerManager::kLastStationPartner && meta.level <= kLastOwnBuddyLevel)
            tasks->CheckTask(kOwnBuddy + meta.level, 1);
        tasks->CheckTask(kUpgradeBuddy, 1);
    }
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireUpgradeBuddy, 1);
}

void PartnerFrame::DoReceive() {
    PartnerMeta* partner = Live();
    // Tested on the live record, so a second click finds the new timer and gives nothing.
    if (!partner || partner->awardTime > 0) return;
    const int duty = partner->cfgId;
    // Needs no null test: Live() could not have found a partner without the manager.
    PartnerManager* partners = PartnerManager::Instance();
    rewardList.clear();
    switch (duty) {
    case kDiamondClaim: rewardList.push_back(PropMeta::Of(PropType::Diamond, BigDecimal(5))); break;
    case kSmithCards: rewardList.push_back(PropMeta::Of(PropType::SmithCard, BigDecimal(150))); break;
    case kMachineCards:
    case kServiceCards:
        // Duty 28 asks for 3 cards with a first argument of 0, duty 29 for 2 cards with 1.
        rewardList = partners->GetRandomCards(duty == kMachineCards ? 0 : 1, duty == kMachineCards ? 3 : 2);
        break;
    default: return;  // the gear bags are opened by the shop's bag screen, not on the island yet
    }
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenRewardLayer(rewardList);
    // The next wait starts from the current level's rate in hours: a rate of 8 sets 28800 seconds.
    partner->awardTime = static_cast<float>(PartnerManager::GetRate(*partner)) * kSecondsPerHour;
    meta = *partner;
    LockReceive(true);
    if (FabManager* fab = FabManager::Instance()) fab->isPartnerChanged = true;
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (router && router->partnerLayer) router->partnerLayer->RefreshItemRedMark(duty);
    partners->CheckPartnerRedMark();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void PartnerFrame::OnClose() {
    CancelInvoke("UpdateTime");
    rewardList.clear();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

// Recruited while the machine screen shows: the figure appears at once, without the showcase.
void PartnerFrame::AfterClose() {
    PartnerManager* partners = PartnerManager::Instance();
    const LayerHomeManager* router = LayerHomeManager::Instance();
    if (partners && !partners->newPartnerIds.empty() && router && router->machineLayer && router->machineLayer->IsOpen()) {
        // Only the first queued partner is shown, but the whole queue is emptied, so the partners
        // screen does not present them again when it closes. If the machine screen is not open,
        // the queue is kept for that later close.
        partners->ShowIdle(partners->newPartnerIds.front(), true, 0);
        partners->newPartnerIds.clear();
    }
    LayerBase::AfterClose();
}
