// The partner levels 0-15, with the boost of every partner duty at each.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One partner level.
struct PartnerData {
    int id = 0;
    // The columns go in pairs: quality 0 uses card1 and leaf1, quality 1 card2 and leaf2, quality
    // 2 card3 and leaf3.
    int card1 = 0;  // cards and currency the next level costs, by partner quality 0-2
    int leaf1 = 0;
    int card2 = 0;
    int leaf2 = 0;
    int card3 = 0;
    int leaf3 = 0;
    double rate = 0.0;
    int wareCapacity = 0;
    double tradeLeafRate = 0.0;
    int tradeCd = 0;
    int tradeRequire = 0;
    double tradeRate = 0.0;
    double customerRate = 0.0;
    int customerRequire = 0;
    int customerCd = 0;
    // A whole number, unlike the other rate columns, which are doubles.
    int customerLeafRate = 0;
    int hotTime = 0;
    int crazyTime = 0;
    // Of the twelve traveler columns, 1, 6 and 10 are doubles and the rest are ints, so they
    // cannot become one int array without losing fractions.
    double traveler1 = 0.0;
    int traveler2 = 0;
    int traveler3 = 0;
    int traveler4 = 0;
    int traveler5 = 0;
    double traveler6 = 0.0;
    int traveler7 = 0;
    int traveler8 = 0;
    int traveler9 = 0;
    double traveler10 = 0.0;
    int traveler11 = 0;
    int traveler12 = 0;
};
// Lists the members in declaration order; a new column has to be added here as well as in the
// struct.
ISLEFORGE_FIELDS(PartnerData, id, card1, leaf1, card2, leaf2, card3, leaf3, rate, wareCapacity, tradeLeafRate, tradeCd,
                 tradeRequire, tradeRate, customerRate, customerRequire, customerCd, customerLeafRate, hotTime,
                 crazyTime, traveler1, traveler2, traveler3, traveler4, traveler5, traveler6, traveler7, traveler8,
                 traveler9, traveler10, traveler11, traveler12)

class CfgPartner : public ConfigTable<CfgPartner, PartnerData> {
public:
    static constexpr std::string_view resource = "Config/cfg_partner";
};

// Stops including files from instantiating the table implicitly; they link against the
// instantiation in CfgPartner.cpp.
extern template class ConfigTable<CfgPartner, PartnerData>;
