// A station that is a pence-built building and nothing more yet (the smith house, the airport,
// the order office): its body with the piece's look, solid to walkers, and its construction site.
#pragma once

#include <string>

namespace engine {
class GameObject;
}
namespace island_layout {
struct LayoutPiece;
}

class SiteBuilding;

void BuildSiteBuildingStation(engine::GameObject* object, const island_layout::LayoutPiece& piece,
                              SiteBuilding* building, const std::string& icon);
