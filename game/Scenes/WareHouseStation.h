// The warehouse and the trash can as the island shows them. The warehouse: its building with a
// look per season, the input zone carriers drop products in, the spots customers wait at, the
// icon, display spot and three-digit stock number of each product kind, and the fill bubble. The
// trash can: its can with a snow cap for winter, and the zone where carriers throw goods away.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace island_layout {
struct LayoutPiece;
}  // namespace island_layout

void BuildWareHouseStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildTrushStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
