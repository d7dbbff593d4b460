// The smith house, key "smith": its build stage (-1 until it is offered), the round of weapon cards
// on sale with their counts and purchases, and its timers. Live game state, like PayMeta.
#pragma once

#include <string>

#include "Managers/SaveArray.h"
#include "engine/core/Clock.h"
#include "engine/json/Fields.h"

struct SmithMeta {
    int stage = -1;
    int round = 0;
    SaveArray<int, 3> cardId;
    SaveArray<int, 3> counts;
    SaveArray<int, 3> received;
    std::string penceCollect;
    engine::DateTime refreshTime;
    engine::DateTime ticketTime;

    bool operator==(const SmithMeta&) const = default;
};
ISLEFORGE_FIELDS(SmithMeta, stage, round, cardId, counts, received, penceCollect, refreshTime, ticketTime)
