// The templates of the monsters' attacks, laid out in assets/Battle/arena.json: impact bursts,
// bullets, beams (a line ahead, a cross, a spot on a point), lobbed shells, the poison plane and
// the arena's big boss marker, each pooled under its name; and which of them every monster skill
// uses as its bullet, its impact (or beam) and its derivatives.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"

class EnemyController;

class MonsterShotPrefab {
public:
    MonsterShotPrefab() = delete;

    // Every attack template, in the data's order.
    static const std::vector<const engine::Prefab*>& All();
    // The arena's big marker under the target of a falling boss attack; none when the data names
    // no template for it.
    static const engine::Prefab* BossWarning();
    // Hands a monster of `skill` its bullet, impact and derivative templates; a derivative may
    // name a monster template ("Monster_" and a figure).
    static void Arm(EnemyController& monster, int skill);
};
