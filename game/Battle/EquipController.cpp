/*
 * Keeps a piece in its part's slot and adds its amount to the hero at once.
 */
#include "Battle/EquipController.h"

#include "Battle/PlayerController.h"

void EquipController::AddEquip(int cfgId, int quality, int level) {
    const Equip equip(cfgId, quality, level);
    // Parts count from 1, so anything else would index outside the array.
    if (equip.part < 1 || equip.part > kParts) return;
    equipList[equip.part - 1] = equip;
    if (!player) player = GetComponent<PlayerController>();
    if (player) equip.CheckAdd(*player);
}
