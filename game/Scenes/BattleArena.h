// The battle arena as a scene would hold it: the four lands (placeholder shapes per season or
// mode), the pooled markers and pickups, the monster templates "Monster_<figure>", and in the
// stage scene the pedestal with its end chest and the two gates. Arena sizes and colours are in
// assets/Battle/arena.json.
#pragma once

#include <string>

class GroundManager;
struct MonsterData;

namespace engine {
class GameObject;
class Prefab;
}

namespace BattleArena {

// Builds the ground, its manager and the pool; `isStage` adds the pedestal and the gates.
GroundManager& Build(bool isStage);
// The template of a monster row's figure, named "Monster_" + figure: a capsule that stands (its
// behaviour comes with the monster) with its monster component, the model as child 0.
const engine::Prefab& MonsterTemplate(const MonsterData& row);

}  // namespace BattleArena
