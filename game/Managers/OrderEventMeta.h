// The timed order event and its leaderboard, key "orderEvent".
#pragma once

#include <string>

#include "Managers/RankMeta.h"
#include "Managers/SaveArray.h"
#include "engine/core/Clock.h"
#include "engine/json/Fields.h"

// OrderManager holds these fields under the same names while the game runs. Its eventState is not
// among them, so this record does not carry it.
struct OrderEventMeta {
    std::string eventName;
    int eventLevel = 0;
    int eventExp = 0;
    int eventRechieved = 0;
    engine::DateTime eventStartTime;
    bool eventRankRechieved = false;
    engine::DateTime rankRefreshTime;
    SaveArray<RankMeta> rankeDatas;
    int eventRank = 0;

    bool operator==(const OrderEventMeta&) const = default;
};
// A new field must be listed here too; the defaulted comparison includes it by itself.
ISLEFORGE_FIELDS(OrderEventMeta, eventName, eventLevel, eventExp, eventRechieved, eventStartTime, eventRankRechieved,
                 rankRefreshTime, rankeDatas, eventRank)
