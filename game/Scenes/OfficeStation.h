// The two office buildings as the island shows them: the building with its seasonal looks, solid
// to walkers, its construction site, and once built the floor pad that opens its screen, with its
// name and the arrow that points at an affordable upgrade. The piece's stage is the office's stage
// on the first island.
#pragma once

namespace engine {
class GameObject;
}
namespace island_layout {
struct LayoutPiece;
}

void BuildCropOfficeStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
void BuildWorkerOfficeStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);
