// The pier as the island's layout places it: its deck, the boat at the deck's end, the farewell
// pad with the island map's floor pad, the twelve line-up spots, the start point of the line-up
// and its construction site.
#pragma once

namespace engine {
class GameObject;
}
namespace island_layout {
struct LayoutPiece;
}

void BuildPierStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
