// The islands, keyed by island number (circulate + 1).
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One island.
struct ChapterData {
    int id = 0;
    int ship = 0;
    int starLv = 0;  // star exp stops counting at this level on the island before
    int honor = 0;
    int newMac1 = 0;  // refine machines the island adds, as machine numbers
    int newMac2 = 0;
    int newMac3 = 0;
    std::string newPartner;  // ";" list of the partner ids the island enables, "0" none
    int newCustomer = 0;
    int box = 0;
    std::string newWeapon;  // ";" list of the weapon ids the island introduces, "0" none
    std::string Battle;     // ";" list of the island's battle stage ids, in stage order
};
ISLEFORGE_FIELDS(ChapterData, id, ship, starLv, honor, newMac1, newMac2, newMac3, newPartner, newCustomer, box,
                 newWeapon, Battle)

class CfgChapter : public ConfigTable<CfgChapter, ChapterData> {
public:
    static constexpr std::string_view resource = "Config/cfg_chapter";

    // Whether an island up to the player's (ids up to circulate + 1, wherever they stand in the
    // table) enables the partner.
    bool CheckPartnerEnabled(int partnerId, int circulate) const;
};

extern template class ConfigTable<CfgChapter, ChapterData>;
