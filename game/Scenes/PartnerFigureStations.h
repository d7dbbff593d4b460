// The partners' and travelers' world figures and the traveler office they live by. A figure
// carries one model per identity (a partner figure one per duty 2 to 26, a traveler figure one per
// traveler 0 to 12), an emoji bubble and a navigation agent that is off until it walks. The cage of
// a battle stage holds a traveler figure; the partner collection spawns copies of the two
// templates, placed where each partner lives.
#pragma once

#include "engine/core/math/Vector3.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine
namespace island_layout {
struct LayoutPiece;
}

class Traveler;

namespace PartnerFigures {

// The template of machine and service partners' figures (a `Partner`).
const engine::Prefab& Partner();
// The template of traveler partners' figures (a `Traveler`).
const engine::Prefab& Traveler();

}  // namespace PartnerFigures

// A traveler figure under `parent`, standing in a cage until freed.
Traveler* BuildTravelerFigure(engine::GameObject* parent);
void BuildTravelerOfficeStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
