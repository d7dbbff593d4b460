// One partner, inside the key "partner" (one entry per partner); awardTime is the seconds left until
// its claim is ready.
#pragma once

#include "engine/json/Fields.h"

struct PartnerMeta {
    int cfgId = 0;
    int quality = 0;
    int level = 0;
    int card = 0;
    float awardTime = 0;

    bool operator==(const PartnerMeta&) const = default;
};
ISLEFORGE_FIELDS(PartnerMeta, cfgId, quality, level, card, awardTime)
