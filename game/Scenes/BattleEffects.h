// The battle's pooled bursts that recycle themselves: "Die", a monster's death (three particle
// systems, children 0 to 2, that take the monster's death colours), and "Crit", the mark of a
// monster struck down by the win; and the ground warnings "Range" (a ring) and "RangeArrow", each
// a picture in child 0 laid on the ground; and the beam of the hero's gun, which the home avatar's
// gun fires at a cage too.
#pragma once

#include "engine/core/Prefab.h"

namespace BattleEffects {

const engine::Prefab& Die();
const engine::Prefab& Crit();
const engine::Prefab& Range();
const engine::Prefab& RangeArrow();
const engine::Prefab& Beam();

}  // namespace BattleEffects
