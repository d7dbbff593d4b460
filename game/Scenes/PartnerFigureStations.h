// The partners' and travelers' world figures and the traveler office they live by. A traveler
// figure carries one model per traveler; the cage of a battle stage holds one, and the partner
// collection spawns the others.
#pragma once

#include "engine/core/math/Vector3.h"

namespace engine {
class GameObject;
}
namespace island_layout {
struct LayoutPiece;
}

class Traveler;

// A traveler figure under `parent` (the scene root when null), standing in a cage until freed.
Traveler* BuildTravelerFigure(engine::GameObject* parent, engine::Vector3 localPosition = engine::Vector3::zero());
void BuildTravelerOfficeStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
