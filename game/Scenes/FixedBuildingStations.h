// The island's fixed buildings and props: the customer office, the name sign, the traveler tent
// and the enter gate with its hinged door.
#pragma once

namespace engine {
class GameObject;
}
namespace island_layout {
struct LayoutPiece;
}

void BuildCustomerOfficeStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildTabletStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildTentStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildEnterGateStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
