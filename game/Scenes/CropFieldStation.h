// A crop field of the island: its ground in the season's look, its rocks in rows, and a
// construction site whose turfs cover the ground until the field is offered.
#pragma once

namespace engine {
class GameObject;
}
namespace island_layout {
struct LayoutPiece;
}

void BuildCropFieldStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
