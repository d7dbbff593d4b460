/*
 * Fills a character's clothes bonuses in one of two ways. InitPlayer copies the wardrobe's
 * finished totals and points bonuses_ at the wardrobe's own fractions, while InitNPC builds its
 * totals from the challenge row, part by part, and passes the traits its quality unlocks to
 * AddCrt. AddCrt writes through bonuses_, so after InitPlayer it would change the wardrobe itself.
 */
#include "Battle/ClothController.h"

#include "Battle/GameManager.h"
#include "Data/CfgChallenge.h"
#include "Data/CfgCloth.h"
#include "Data/CfgClothAttr.h"
#include "Managers/ClothManager.h"

namespace {

constexpr int kAtkAttr = 1;

// Quality thresholds of the five traits of a cloth, highest first.
struct TraitStep {
    int quality;
    int GearKindData::*trait;
};
constexpr TraitStep kTraitSteps[] = {
    {10, &GearKindData::crt5}, {6, &GearKindData::crt4}, {3, &GearKindData::crt3},
    {2, &GearKindData::crt2},  {1, &GearKindData::crt1},
};

}  // namespace

void ClothController::InitPlayer() {
    const ClothManager* wardrobe = ClothManager::Instance();
    if (!wardrobe) return;
    atk = wardrobe->atk;
    hp = wardrobe->hp;
    atkBonus = wardrobe->atkBonus;
    hpBonus = wardrobe->hpBonus;
    defend = wardrobe->defend;
    bonuses_ = &ClothManager::Instance()->bonuses;
}

void ClothController::InitNPC() {
    const GameManager* game = GameManager::Instance();
    const ChallengeData* row = CfgChallenge::Instance().GetRequiredData(game ? game->map : 0, "duel outfit");
    if (!row) return;
    // The trait thresholds count quality from 0 and the attribute table from 1, hence the + 1
    // below.
    const int quality = row->clothQuality - 1;
    for (int part = 1; part <= kParts; ++part) {
        // The kinds of neighbouring parts lie four apart: with clothId 3, part 1 takes kind 3,
        // part 2 kind 7 and part 6 kind 23.
        const int kind = row->clothId + kKindsPerPart * (part - 1);
        // A missing attribute row adds nothing; the table reports it once.
        if (const ClothAttrData* attr = CfgClothAttr::Instance().GetRequiredAttr(part, quality + 1)) {
            // Level 1 gives the plain num; with num 10 and growth 2, level 4 gives 10 + 2 * 3 =
            // 16.
            const int add = attr->num + attr->growth * (row->clothLevel - 1);
            (attr->type == kAtkAttr ? atk : hp) += add;
        }
        const GearKindData* cloth = CfgCloth::Instance().GetData(kind);
        if (!cloth) continue;
        for (const TraitStep& step : kTraitSteps) {
            // The steps add up: quality 3 grants crt3, crt2 and crt1.
            if (quality >= step.quality) AddCrt(cloth->*step.trait);
        }
    }
}

// Ids outside 0 to 74 change nothing. A block subtracts its first id to get the array index, so id
// 37 adds 0.15 to tagAtks[2].
void ClothController::AddCrt(int id) {
    GearBonuses& b = *bonuses_;
    if (id == 0 || id == 2) atkBonus += 0.15f;
    else if (id == 1) atkBonus += 0.1f;
    else if (id == 3) hpBonus += 0.1f;
    else if (id == 4) hpBonus += 0.15f;
    else if (id == 5) hpBonus += 0.2f;
    else if (id == 6) defend += 0.1f;
    else if (id >= 7 && id <= 10) b.elementAtks[id - 7] += 0.15f;
    else if (id >= 11 && id <= 14) b.elementAtks[id - 11] += 0.2f;
    else if (id >= 15 && id <= 18) b.elementSpeeds[id - 15] += 0.1f;
    else if (id >= 19 && id <= 22) b.elementCrits[id - 19] += 0.15f;
    else if (id >= 23 && id <= 26) b.elementRecovers[id - 23] += 0.2f;
    else if (id >= 27 && id <= 34) b.tagAtks[id - 27] += 0.1f;
    else if (id >= 35 && id <= 42) b.tagAtks[id - 35] += 0.15f;
    else if (id >= 43 && id <= 50) b.tagSpeeds[id - 43] += 0.1f;
    else if (id >= 51 && id <= 58) b.tagSpeeds[id - 51] += 0.2f;
    else if (id >= 59 && id <= 66) b.tagCrits[id - 59] += 0.15f;
    else if (id >= 67 && id <= 74) b.tagRecovers[id - 67] += 0.15f;
}
