/*
 * Turns an engine piece's kind, quality and level into one attribute amount when it is built,
 * which CheckAdd then adds to the hero.
 */
#include "Battle/Equip.h"

#include "Battle/PlayerController.h"
#include "Data/CfgEngine.h"
#include "Data/CfgEngineAttr.h"

Equip::Equip(int id, int q, int lv) : cfgId(id), quality(q), level(lv) {
    part = CfgEngine::Instance().GetPart(id);
    const EngineAttrData* row = CfgEngineAttr::Instance().GetData(part, quality);
    if (!row) return;
    type = static_cast<AttrType>(row->type - 1);
    // Level 1 gives the base alone; a num of 10 and growth of 4 give 18 at level 3.
    num = row->num + row->growth * (level - 1);
}

void Equip::CheckAdd(PlayerController& player) const {
    if (type == AttrType::Atk) {
        player.atk += static_cast<float>(num);
    } else if (type == AttrType::Health) {
        player.hp += static_cast<float>(num);
    }
}
