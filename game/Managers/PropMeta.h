// The reward item: every reward, price in kind and gift travels as one of these.
#pragma once

#include "engine/math/BigDecimal.h"

using engine::BigDecimal;

// The kind of a reward item; what cfgId and quality mean depends on it.
enum class PropType : int {
    Copper = 0,
    ClothCard = 1,    // cfgId: body part 1-6
    EngineCard = 2,   // cfgId: part 1-6
    ClothToken = 3,   // cfgId: part 1-6; quality: token grade 2 low, 3 high, 4 super
    EngineToken = 4,  // as ClothToken
    Exp = 5,          // adventure exp
    Cloth = 6,        // cfgId: cloth kind 1-24 (0 or less: a generic cloth picture); quality: 0-14
    Engine = 7,       // as Cloth, for engine kinds
    Diamond = 8,
    Honor = 9,
    Leaf = 10,
    Pence = 11,
    PartnerCard = 12,  // cfgId: partner 2-38; quality: the partner's quality 0-2
    AdCard = 13,
    WeaponCard = 14,  // cfgId: weapon 1-50
    SmithCard = 15,   // smith tickets
    Star = 16,        // star exp
    EventExp = 17,    // order-event exp
    Empire = 18,      // empire pass exp
};

// One reward item; a new one is a single copper.
struct PropMeta {
    PropType type = PropType::Copper;
    int cfgId = 0;
    int quality = 0;
    BigDecimal count = 1;

    // `count` of a kind, most often with neither a cfgId nor a quality.
    static PropMeta Of(PropType type, const BigDecimal& count, int cfgId = 0, int quality = 0) {
        return PropMeta{type, cfgId, quality, count};
    }
};
