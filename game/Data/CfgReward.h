// The battle maps' rewards, keyed by map number.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One battle map.
struct RewardData {
    int id = 0;
    int honor = 0;  // win rewards
    int exp = 0;
    std::string equipNum;  // one gear bag count, or two joined by ";"
    int gem = 0;           // diamonds of the bounty
    int guest = 0;         // the traveler rescued on this map
    int guestGold = 0;
    double grow = 0.0;  // monster growth factor
    bool hard = false;  // elite map
    int element = 0;
};
ISLEFORGE_FIELDS(RewardData, id, honor, exp, equipNum, gem, guest, guestGold, grow, hard, element)

class CfgReward : public ConfigTable<CfgReward, RewardData> {
public:
    static constexpr std::string_view resource = "Config/cfg_reward";

    int GetTotalCount() const { return RowCount(); }
    // The first map that rescues the traveler; 0 when none does.
    int GetIdByGuest(int gId) const;
    // The highest traveler of the maps before lv; 0 when lv <= 1. Those maps must exist: a missing
    // one adds nothing and is reported once.
    int GetMaxGuestId(int lv) const;
};

extern template class ConfigTable<CfgReward, RewardData>;
