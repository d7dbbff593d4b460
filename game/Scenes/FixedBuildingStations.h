// The island's fixed buildings and props: the customer office, the name sign, the traveler tent,
// the enter and exit gates with their hinged doors, the fountain, the tech building and the
// empire office.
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
void BuildExitGateStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildFountainStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildTechBuildingStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildEmpireOfficeStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
