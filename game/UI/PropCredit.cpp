/*
 * Switches on the item's kind, changes the owning manager's record and returns the fly-in type for
 * the HUD to play. Wallet kinds go through HomeManager's update calls, partner cards through the
 * roster, and the other credited kinds are written straight into their manager's fields. If the
 * owning manager is absent the amount is not credited, yet the fly-in type is still returned.
 */
#include "UI/PropCredit.h"

#include <limits>
#include <span>

#include "Data/CfgChapter.h"
#include "Data/CfgCloth.h"
#include "Data/CfgEngine.h"
#include "Managers/BattleManager.h"
#include "Managers/ClothManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/EngineManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"

namespace PropCredit {

// The sum is made in long long, where two ints cannot overflow, and then clamped: 2147483000 +
// 1000 gives 2147483647.
int SaturatedAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

namespace {

// The owners' own operations for these kinds come with their features; until then the credit
// changes what those operations change in the owner's record, and nothing else.

// The card stores are indexed by gear part (1 to 6).
// Cards are held by gear part; a card of no part is dropped.
void AddBlueprints(std::span<int> blueprints, int part, int count) {
    // The sign is tested before the cast, because a negative part would turn into a huge index.
    if (part < 0 || static_cast<std::size_t>(part) >= blueprints.size()) return;
    int& held = blueprints[static_cast<std::size_t>(part)];
    // A negative count takes cards away, but never below zero.
    held = std::max(0, SaturatedAdd(held, count));
}

// Moves the whole experience held in FabManager to the home record and empties the source, so a
// second call before more is earned adds nothing. Both managers must exist, or nothing moves and
// the pending amount is kept.
void MovePendingAdventureExp() {
    FabManager* record = FabManager::Instance();
    HomeManager* home = HomeManager::Instance();
    if (!record || !home) return;
    home->expAdv = SaturatedAdd(home->expAdv, record->exp);
    record->exp = 0;
}

void AddPartnerCards(int cfgId, int count) {
    // Through the roster, so a rescued traveler joins and the cards are saved.
    if (PartnerManager* partners = PartnerManager::Instance()) partners->AddCard(cfgId, count);
}

// Star exp counts below the island's star cap only.
bool StarCapped(const HomeManager& home) {
    // The cap is the starLv of the chapter row two above circulate: with circulate 0 it is row 2,
    // and if that holds 10, level 10 is already capped. Without such a row there is no cap.
    const ChapterData* next = CfgChapter::Instance().GetData(home.circulate + 2);
    return next && home.level >= next->starLv;
}

}  // namespace

Result Credit(const PropMeta& prop) {
    HomeManager* home = HomeManager::Instance();
    // Kinds stored as int use m, diamonds and leaves use d, and copper and pence pass the full
    // count on.
    const int m = static_cast<int>(prop.count);
    const double d = static_cast<double>(prop.count);
    Result result;
    switch (prop.type) {
    case PropType::Copper:
        if (home) home->UpdateCopper(prop.count, kWalletDelay);
        result.flyInType = 3;
        break;
    case PropType::ClothCard:
        // For gear cards cfgId is the gear part, not an item id.
        if (ClothManager* cloth = ClothManager::Instance()) AddBlueprints(cloth->blueprints, prop.cfgId, m);
        break;
    case PropType::EngineCard:
        if (EngineManager* engines = EngineManager::Instance()) AddBlueprints(engines->blueprints, prop.cfgId, m);
        break;
    case PropType::Exp:
        // The item's own count is not used here: what is credited is the pending amount.
        MovePendingAdventureExp();
        result.flyInType = 7;
        break;
    case PropType::Cloth:
        if (ClothManager* cloth = ClothManager::Instance())
            cloth->cloths.push_back(ClothMeta{prop.cfgId, prop.quality, 0, CfgCloth::Instance().GetPart(prop.cfgId)});
        break;
    case PropType::Engine:
        if (EngineManager* engines = EngineManager::Instance())
            engines->engines.push_back(EngineMeta{prop.cfgId, prop.quality, 0, CfgEngine::Instance().GetPart(prop.cfgId)});
        break;
    case PropType::Diamond:
        if (home) home->UpdateDiamond(d, kWalletDelay);
        result.flyInType = 2;
        break;
    case PropType::Honor:
        if (home) home->UpdateHonor(m, kWalletDelay);
        result.flyInType = 4;
        break;
    case PropType::Leaf:
        if (home) home->UpdateLeaf(d, kWalletDelay);
        result.flyInType = 9;
        break;
    case PropType::Pence:
        if (home) home->UpdatePence(prop.count, kWalletDelay);
        result.flyInType = 1;
        break;
    case PropType::PartnerCard:
        AddPartnerCards(prop.cfgId, m);
        break;
    case PropType::AdCard:
        if (home) home->adCard = SaturatedAdd(home->adCard, m);
        result.flyInType = 8;
        break;
    case PropType::SmithCard:
        if (home) home->UpdateTicket(m, kWalletDelay);
        result.flyInType = 6;
        break;
    case PropType::Star:
        // At the cap the star exp is dropped, though the fly-in below still plays.
        if (home && !StarCapped(*home)) {
            home->UpdateExp(m, false);
            // Read after the update: exp of exactly 0 means this credit ended on a level boundary.
            result.starLevelBoundary = home->exp == 0;
        }
        result.flyInType = 5;
        break;
    case PropType::EventExp:
        if (OrderManager* orders = OrderManager::Instance()) orders->eventExp = SaturatedAdd(orders->eventExp, m);
        result.flyInType = 10;
        break;
    case PropType::Empire:
        if (EmpireManager* empire = EmpireManager::Instance()) empire->exp = SaturatedAdd(empire->exp, m);
        result.flyInType = 11;
        break;
    // These kinds change no record and keep kNoFlyIn.
    case PropType::ClothToken:
    case PropType::EngineToken:
    case PropType::WeaponCard:
        break;
    }
    return result;
}

}  // namespace PropCredit
