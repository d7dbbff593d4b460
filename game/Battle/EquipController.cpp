#include "Battle/EquipController.h"

#include "Battle/PlayerController.h"

void EquipController::OnEnable() { player = GetComponent<PlayerController>(); }

void EquipController::AddEquip(int cfgId, int quality, int level) {
    const Equip equip(cfgId, quality, level);
    if (equip.part < 1 || equip.part > kParts) return;
    equipList[equip.part - 1] = equip;
    if (player) equip.CheckAdd(*player);
}
