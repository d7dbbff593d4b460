// One entry of the order event's leaderboard, inside OrderEventMeta.
#pragma once

#include <string>

#include "engine/json/Fields.h"

struct RankMeta {
    std::string name;
    int exp = 0;
    int refreshSecond = 0;

    bool operator==(const RankMeta&) const = default;
};
ISLEFORGE_FIELDS(RankMeta, name, exp, refreshSecond)
