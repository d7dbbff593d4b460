// A battle stage spot as the island's layout places it: the arena ground, its gate (a normal and
// an elite door, each with a frame per season whose wall closes the stage, the entry glow, the
// entry pad), the cloud that covers it, the traveler's cage and the tree of a spot without a
// stage. The spot joins the island's battle field at its index.
#pragma once

namespace engine {
class GameObject;
}
namespace island_layout {
struct LayoutPiece;
}

void BuildBattleStageStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
// The battle field under the stages: its ground is the battle zone, which puts the avatar in its
// battle pose, and a border strip around its island sides takes the pose off again.
void BuildBattleFieldStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
