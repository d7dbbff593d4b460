/*
 * Keeps the partner records, with id n at partners[n - 1], and derives rates, costs, card draws
 * and the red mark from them. Rates and costs are looked up in the configuration by level, then by
 * duty or quality. Cards enter through AddCard, which updates the record first and then the
 * partner screen, the red mark and the changed flag. Figures are placed by ShowIdle, either all at
 * once for saved partners or one by one through OpenIdle, which takes ids from newPartnerIds and
 * moves the camera to those that can be seen.
 */
#include "Managers/PartnerManager.h"

#include <algorithm>
#include <climits>

#include "Controller/CameraHomeController.h"
#include "Data/CfgChapter.h"
#include "Data/CfgMachine.h"
#include "Data/CfgPartner.h"
#include "Home/Building.h"
#include "Home/FigureSpawner.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/TravelerOffice.h"
#include "Managers/AudioManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "UI/PartnerLayer.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObjects.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;

namespace {

// A pool key, so it must match a template's name up to its first "("; for an unknown key the pool
// returns nothing and the figure appears without the effect.
constexpr const char* kAppearVfx = "售卖特效";
constexpr int kLastServicePartner = 26;
constexpr int kLastPartner = PartnerManager::kPartners;
// Always acceptable in their class: the fallback of a draw that finds nothing else.
constexpr int kAlwaysService = 16, kAlwaysTraveler = 27;

int Circulate() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->circulate : 0;
}

// Two visitor duties pay their cards four times over and their copper thirty times; two more
// pay double copper.
int CardFactor(int duty) { return duty == 18 || duty == 23 ? 4 : 1; }
int CopperFactor(int duty) {
    if (duty == 18 || duty == 23) return 30;
    return duty == 17 || duty == 24 ? 2 : 1;
}

}  // namespace

void PartnerManager::Start() {
    // DOTest fills all records together, so the first one tells whether any of them still needs
    // its id.
    if (partners[0].cfgId == 0) DOTest();
    CheckPartnerRedMark();
    InvokeRepeating("UpdateTime", &PartnerManager::UpdateTime, 0.f, 1.f);
}

void PartnerManager::OnDestroy() {
    newPartnerIds.clear();
    randomCards.clear();
    CancelInvoke("UpdateTime");
    Singleton::OnDestroy();
}

void PartnerManager::DOTest() {
    // The scene supplies the records with every field 0; each gets its id and quality.
    for (int i = 0; i < kPartners; ++i) {
        partners[i].cfgId = i + 1;
        partners[i].quality = QualityOf(i + 1);
    }
    MarkChanged();
}

// 0 for machine partners, 1 for service partners, 2 for travelers: 26 gives 1 and 27 gives 2. The
// cost methods choose their column by this value.
int PartnerManager::QualityOf(int duty) {
    if (duty <= kLastRateDuty) return 0;
    return duty <= kLastServicePartner ? 1 : 2;
}

// Duties with a timed award, which can light the red mark without any cards. The set has a gap: 32
// to 34 are not in it.
bool PartnerManager::IsClaimPartner(int duty) { return (duty >= 27 && duty <= 31) || duty == 35; }

// The pointer leads into the partners array, so writing through it changes the real record without
// setting the changed flag. Null outside 1 to kPartners.
PartnerMeta* PartnerManager::GetPartnerByDuty(int duty) {
    if (duty < 1 || duty > kPartners) return nullptr;
    return &partners[duty - 1];
}

// The level selects the row and the duty the column; a level without a row gives zero. Duties not
// listed share the plain rate column, and that includes numbers outside the partner range, since
// duty is not checked here.
BigDecimal PartnerManager::GetRate(int level, int duty) {
    const PartnerData* row = CfgPartner::Instance().GetData(level);
    if (!row) return BigDecimal();
    // The column names swap "trade" and "customer" against their use: the boat customers read the
    // trade columns.
    switch (duty) {
    case 16: return BigDecimal(row->wareCapacity);
    case 17: return BigDecimal(row->tradeLeafRate);
    case 18: return BigDecimal(row->tradeCd);
    case 19: return BigDecimal(row->tradeRequire);
    case 20: return BigDecimal(row->tradeRate);
    case 21: return BigDecimal(row->customerRate);
    case 22: return BigDecimal(row->customerRequire);
    case 23: return BigDecimal(row->customerCd);
    case 24: return BigDecimal(row->customerLeafRate);
    case 25: return BigDecimal(row->hotTime);
    case 26: return BigDecimal(row->crazyTime);
    case 27: return BigDecimal(row->traveler1);
    case 28: return BigDecimal(row->traveler2);
    case 29: return BigDecimal(row->traveler3);
    case 30: return BigDecimal(row->traveler4);
    case 31: return BigDecimal(row->traveler5);
    case 32: return BigDecimal(row->traveler6);
    case 33: return BigDecimal(row->traveler7);
    case 34: return BigDecimal(row->traveler8);
    case 35: return BigDecimal(row->traveler9);
    case 36: return BigDecimal(row->traveler10);
    case 37: return BigDecimal(row->traveler11);
    case 38: return BigDecimal(row->traveler12);
    default: return BigDecimal(row->rate);
    }
}

// Uses the partner's current level, 0 included, so what a partner not yet unlocked yields depends
// on the table having a row for level 0. Unlike the overload above, a duty out of range gives
// zero.
BigDecimal PartnerManager::GetRate(int duty) {
    const PartnerMeta* data = GetPartnerByDuty(duty);
    return data ? GetRate(data->level, duty) : BigDecimal();
}

int PartnerManager::GetCostCard(const PartnerMeta& partner) {
    const PartnerData* row = CfgPartner::Instance().GetData(partner.level);
    if (!row) return 0;
    const int cards = partner.quality == 0 ? row->card1 : partner.quality == 1 ? row->card2 : row->card3;
    // Duty 18 has quality 1, so a card2 of 5 becomes 5 * 4 = 20 cards.
    return cards * CardFactor(partner.cfgId);
}

int PartnerManager::GetCostCopper(const PartnerMeta& partner) {
    const PartnerData* row = CfgPartner::Instance().GetData(partner.level);
    if (!row) return 0;
    const int copper = partner.quality == 0 ? row->leaf1 : partner.quality == 1 ? row->leaf2 : row->leaf3;
    // A leaf2 of 100 costs 3000 copper for duty 18, 200 for duty 17 and 100 for duty 19.
    return copper * CopperFactor(partner.cfgId);
}

// count may be negative; the cards then stop at 0. An unknown id changes nothing.
void PartnerManager::AddCard(int cfgId, int count) {
    PartnerMeta* partner = GetPartnerByDuty(cfgId);
    if (!partner) return;
    // Held within int: a reward's count can be any big decimal.
    partner->card = static_cast<int>(std::clamp<long long>(static_cast<long long>(partner->card) + count, 0, INT_MAX));
    // A rescued traveler joins at once, paying one of its cards; the others level up from 0.
    if (cfgId >= kFirstTraveler && partner->level == 0 && partner->card > 0) {
        // A traveler at level 0 without cards that receives 3 ends at level 1 with 2 cards. This
        // comes before RefreshCard so that the screen gets the new level.
        partner->level = 1;
        partner->card -= 1;
    }
    if (LayerHomeManager* router = LayerHomeManager::Instance(); router && router->partnerLayer)
        router->partnerLayer->RefreshCard(*partner);
    CheckPartnerRedMark();
    MarkChanged();
}

int PartnerManager::GetUnlockedCount(int level) const {
    // A level below 1 counts as 1, so partners still at level 0 are left out whatever is asked
    // for.
    const int least = std::max(level, 1);
    return static_cast<int>(std::count_if(partners.begin(), partners.end(), [least](const PartnerMeta& partner) {
        return partner.cfgId <= kLastStationPartner && partner.level >= least;
    }));
}

// Returns the member list, which the next call clears and fills again, so a caller that needs the
// cards longer must copy them. The draws are independent and the same duty can appear twice.
const std::vector<PropMeta>& PartnerManager::GetRandomCards(int quality, int num) {
    randomCards.clear();
    for (int i = 0; i < num; ++i) {
        const int duty = DrawDuty(quality);
        if (duty == 0) break;
        PropMeta card;
        card.type = PropType::PartnerCard;
        card.cfgId = duty;
        // Any quality other than 0 or 1 is drawn as a traveler by DrawDuty, so the card is marked
        // 2 to match.
        card.quality = quality == 0 || quality == 1 ? quality : 2;
        randomCards.push_back(card);
    }
    return randomCards;
}

// A bounded run of draws; a class with no acceptable duty gives its always-acceptable one (none
// for machine partners, whose island may have no machine yet: then 0 and the list stops short).
int PartnerManager::DrawDuty(int quality) const {
    const int circulate = Circulate();
    const ChapterData* chapter = CfgChapter::Instance().GetData(circulate + 1);
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        if (quality == 1) {
            const int duty = engine::Random::Range(kWareDuty, kLastServicePartner + 1);
            // Duties 16 and 17 are accepted without asking the chapter; from 18 on the chapter
            // must have the partner enabled.
            if (duty < 18 || CfgChapter::Instance().CheckPartnerEnabled(duty, circulate)) return duty;
        } else if (quality == 0) {
            const int duty = engine::Random::Range(kFirstMachinePartner, kLastRateDuty + 1);
            // Machine ids run one behind the duties: duty 5 works machine 4.
            const int machineId = duty - 1;
            if (CfgMachine::Instance().GetRequireStar(circulate, machineId, 0) <= 0) continue;
            const bool isNew = chapter && (machineId == chapter->newMac1 || machineId == chapter->newMac2 ||
                                           machineId == chapter->newMac3);
            // Only a machine that is new in this chapter has to be built before its cards can be
            // drawn; for an older one the star requirement above is enough.
            if (isNew && !MachineReady(duty)) continue;
            return duty;
        } else {
            const int duty = engine::Random::Range(kFirstTraveler, kLastPartner + 1);
            // Travelers are drawn only once they have joined, except for duty 27, which is
            // accepted at any level.
            if (duty == kAlwaysTraveler || partners[duty - 1].level > 0) return duty;
        }
    }
    if (quality == 1) return kAlwaysService;
    return quality == 0 ? 0 : kAlwaysTraveler;
}

// Searches the current island's roster on each call, so the result follows what stands there now.
// Null for a duty that is not a machine partner's and for a machine the roster lacks.
RefineMachine* PartnerManager::MachineOf(int duty) {
    if (duty < kFirstMachinePartner || duty > kLastRateDuty) return nullptr;
    for (const auto& refiner : IslandRoster::Current().refineMachines) {
        auto* machine = dynamic_cast<RefineMachine*>(refiner.get());
        if (machine && machine->Duty() == duty) return machine;
    }
    return nullptr;
}

// Duties without a machine are always ready, which lets callers ask for any partner. For a machine
// partner, a machine absent from the roster counts as not built.
bool PartnerManager::MachineReady(int duty) {
    if (duty < kFirstMachinePartner || duty > kLastRateDuty) return true;
    const RefineMachine* machine = MachineOf(duty);
    return machine && machine->stage >= BuildStage::Built;
}

bool PartnerManager::RedMarkHolds(const PartnerMeta& partner, const BigDecimal& copper) {
    // Holding exactly the cost is enough, for cards and copper alike.
    const bool affordable = partner.card >= GetCostCard(partner) && copper >= BigDecimal(GetCostCopper(partner));
    if (partner.cfgId >= kFirstTraveler) {
        // An award timer that has run out lights the mark even when the level-up is out of reach,
        // but only for a traveler that has joined.
        if (IsClaimPartner(partner.cfgId) && partner.level >= 1 && partner.awardTime <= 0) return true;
        return affordable;
    }
    if (partner.card < 1) return false;
    // A first unlock waits for the machine; from level 1 on, cards and copper alone decide.
    if (partner.level == 0 && !MachineReady(partner.cfgId)) return false;
    return affordable;
}

void PartnerManager::CheckPartnerRedMark() const {
    UIHomeManager* hud = UIHomeManager::Instance();
    // While the partner button is unavailable the mark keeps its last state, so the check has to
    // run again once the button can be used.
    if (!hud || !UIHomeManager::GetBtnAvailable(hud->btnPartner.get())) return;
    const HomeManager* home = HomeManager::Instance();
    const BigDecimal copper = home ? home->copper : BigDecimal();
    const bool on = std::any_of(partners.begin(), partners.end(), [&copper](const PartnerMeta& partner) {
        return partner.cfgId > 0 && RedMarkHolds(partner, copper);
    });
    if (hud->markRedPartner) hud->markRedPartner->SetActive(on);
}

// A finished machine can make a level 0 partner's unlock possible without any change to its cards,
// so the mark and the card are both refreshed here.
void PartnerManager::MachineBuilt(int duty) {
    CheckPartnerRedMark();
    const PartnerMeta* partner = GetPartnerByDuty(duty);
    if (LayerHomeManager* router = LayerHomeManager::Instance(); partner && router && router->partnerLayer)
        router->partnerLayer->RefreshCard(*partner);
}

void PartnerManager::UpdateTime() {
    for (PartnerMeta& partner : partners) {
        if (partner.awardTime <= 0) continue;
        partner.awardTime -= 1;
        if (partner.awardTime > 0) continue;
        // Set to exactly 0, and the test at the top of the loop skips the record from then on, so
        // each finished timer refreshes the marks once.
        partner.awardTime = 0;
        if (LayerHomeManager* router = LayerHomeManager::Instance(); router && router->partnerLayer)
            router->partnerLayer->RefreshItemRedMark(partner.cfgId);
        CheckPartnerRedMark();
    }
}

// A machine partner stands beside the third UI set of its machine, or at the world origin if that
// is missing. The others stand at the office plus an offset; without an office the offset alone is
// the position.
engine::Vector3 PartnerManager::FigurePosition(int duty) const {
    if (duty <= kLastRateDuty) {
        const RefineMachine* machine = MachineOf(duty);
        if (machine && machine->uiSets[2])
            return machine->uiSets[2]->transform()->position() + engine::Vector3(kMachineFigureShiftX, 0, 0);
        return engine::Vector3::zero();
    }
    // The scene is asked for its office only when none has been assigned to travelerOffice.
    const TravelerOffice* sceneOffice = travelerOffice ? nullptr : TravelerOffice::Current();
    const engine::Transform* office = travelerOffice ? travelerOffice.get() : sceneOffice ? sceneOffice->transform() : nullptr;
    return (office ? office->position() : engine::Vector3::zero()) + kOfficeFigureOffset;
}

engine::Transform* PartnerManager::ShowIdle(int duty, bool isNew, float delay) {
    if (duty < 1 || duty > kPartners) return nullptr;
    engine::GameObject* figure = SpawnFigure(duty, FigurePosition(duty), delay);
    // Stored even when null, so the slot does not go on pointing at an earlier figure after a
    // failed spawn.
    partnerList[duty - 1] = figure;
    if (!figure) return nullptr;
    if (isNew) {
        // The figure can be gone before the delay ends; the callback holds a Ref instead of the
        // raw pointer so that it can test for this.
        const engine::Ref<engine::GameObject> shown(figure);
        const engine::AudioClipPtr sound = showSound;
        engine::DOTween::DelayedCall(delay, [shown, sound] {
            if (!shown) return;
            if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->GetObj(kAppearVfx, shown->transform());
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
        }).SetTarget(this);
    }
    return figure->transform();
}

engine::GameObject* PartnerManager::SpawnFigure(int duty, const engine::Vector3& position, float delay) {
    return FigureSpawner::Spawn(duty, position, delay);
}

void PartnerManager::ShowSavedFigures() {
    float travelerDelay = 0;
    for (const PartnerMeta& partner : partners) {
        if (partner.level <= 0) continue;
        // Figures up to kWareDuty appear at once. Each one after that waits one kLoadFigureStep
        // longer than the last: the first 0, the second one step, the third two.
        const bool late = partner.cfgId > kWareDuty;
        ShowIdle(partner.cfgId, false, late ? travelerDelay : 0.f);
        if (late) travelerDelay += kLoadFigureStep;
    }
}

// Handles ids until one earns a camera shot, then returns and is called again by the delayed call.
// With ids 3 and 16 queued and the machine of 3 not built, 3 is spawned without a shot and 16 gets
// one; the next call finds the list empty and turns the camera back to the player.
void PartnerManager::OpenIdle() {
    CameraHomeController* camera = engine::FindObjectOfType<CameraHomeController>();
    HomeManager* home = HomeManager::Instance();
    while (!newPartnerIds.empty()) {
        if (home) home->AddMoveLock();
        const int duty = newPartnerIds.front();
        // Removed before the figure is shown, so the call that follows the shot starts with the
        // next id.
        newPartnerIds.erase(newPartnerIds.begin());
        engine::Transform* figure = ShowIdle(duty, true, kFigureDelay);
        // A partner whose machine is not built hides its figure: no shot.
        if (!figure || !MachineReady(duty)) continue;
        if (camera) camera->WatchTarget(*figure, kCameraSeconds);
        const float hold = duty <= kLastRateDuty ? kMachineShotSeconds : kOtherShotSeconds;
        engine::DOTween::DelayedCall(hold, [this] { OpenIdle(); }).SetTarget(this);
        return;
    }
    // A call that starts with an empty list comes straight here and turns the camera to the player
    // as well.
    if (camera) {
        camera->WatchPlayer(kCameraSeconds);
    } else if (home) {
        home->RemoveMoveLock();
    }
}

// Sets a flag on FabManager and writes nothing itself; without a FabManager the change goes
// unmarked.
void PartnerManager::MarkChanged() const {
    if (FabManager* fab = FabManager::Instance()) fab->isPartnerChanged = true;
}
