// The airport and its trader, key "airport".
#pragma once

#include <string>

#include "Home/GainsType.h"
#include "engine/json/Fields.h"

struct AirportMeta {
    int stage = 0;
    GainsType gainType = GainsType::Gain1;
    int goods = 0;
    int goodsMax = 0;
    int tradeState = 0;
    float tradeTime = 0;
    std::string penceCollect;
    bool isAdAchive = false;

    bool operator==(const AirportMeta&) const = default;
};
// The JSON code works from this list of names, so a new member has to be added here as well as to
// the struct to be stored.
ISLEFORGE_FIELDS(AirportMeta, stage, gainType, goods, goodsMax, tradeState, tradeTime, penceCollect, isAdAchive)
