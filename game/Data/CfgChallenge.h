// The challenge levels, one row serving all four challenge modes.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One challenge level.
struct ChallengeData {
    int id = 0;
    int deck = 0;     // monster id of the horde mode
    int slime = 0;    // hit points of the slime mode's slime
    int clothId = 0;  // the duel opponent's cloth
    int clothQuality = 0;
    int clothLevel = 0;
    std::string weaponIds;  // ";" list of the duel opponent's six weapon ids
    int weaponLevel = 0;
    int bossHp = 0;           // hit points of the boss mode's boss
    int exp = 0;              // adventure exp paid for a win
    int ticket = 0;           // smith tickets of the horde mode
    int clothCard = 0;        // cloth cards of the slime mode
    int engineCard = 0;       // engine cards of the boss mode
    std::string partnerCard;  // "least;most" partner cards of the duel mode
};
ISLEFORGE_FIELDS(ChallengeData, id, deck, slime, clothId, clothQuality, clothLevel, weaponIds, weaponLevel, bossHp, exp,
                 ticket, clothCard, engineCard, partnerCard)

class CfgChallenge : public ConfigTable<CfgChallenge, ChallengeData> {
public:
    static constexpr std::string_view resource = "Config/cfg_challenge";
};

extern template class ConfigTable<CfgChallenge, ChallengeData>;
