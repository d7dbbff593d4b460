/*
 * Compiles the battle map table and links maps to the travelers they rescue, in both directions.
 */
#include "Data/CfgReward.h"

#include <algorithm>

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(RewardData)

template class ConfigTable<CfgReward, RewardData>;

int CfgReward::GetIdByGuest(int gId) const {
    const RewardData* row = FindFirst([gId](const RewardData& candidate) { return candidate.guest == gId; });
    return row ? row->id : 0;
}

int CfgReward::GetMaxGuestId(int lv) const {
    int maxGuest = 0;
    // Map lv itself is left out: lv 4 looks at maps 1 to 3.
    for (int map = 1; map < lv; ++map) {
        // Takes the maximum because traveler numbers need not rise with the map number.
        if (const RewardData* row = GetRequiredData(map, "GetMaxGuestId")) maxGuest = std::max(maxGuest, row->guest);
    }
    return maxGuest;
}
