// The builder of the smith house: the building with its construction site, the ticket strip over
// it and the yard beside it, whose pad collects the tickets lying there.
#pragma once

namespace engine {
class GameObject;
}
namespace island_layout {
struct LayoutPiece;
}

void BuildSmithHouseStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
