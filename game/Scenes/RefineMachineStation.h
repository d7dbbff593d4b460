// A refine machine as the island shows it: its three step shapes (each with its working
// animation and the holder of the token in work), the floor and the scaffold with a look per
// season, the input and output zones with their stack bubbles, the upgrade pad, the work bar, the
// world labels, the marker of an affordable upgrade, and its construction site (pay zone, cost
// sign, turfs, blueprint bubbles).
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace island_layout {
struct LayoutPiece;
}  // namespace island_layout

class RefineMachine;

// The piece names the machine ("produceType" Gain2 to Gain5 and "index").
RefineMachine* BuildRefineMachineStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
