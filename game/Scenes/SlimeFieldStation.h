// The slime field as it stands on the island: the fenced ground with a look per season, the
// gather zone at the field's centre and the field with its slime template, whose copies it makes
// when it wakes.
#pragma once

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace island_layout {
struct LayoutPiece;
}  // namespace island_layout

void BuildSlimeFieldStation(engine::GameObject* object, const island_layout::LayoutPiece& piece);

// One slime: the jelly body and its face, tagged "Enemy" with its collider and body, its hop
// animation, its hit-point bar and the raw token it drops.
const engine::Prefab& SlimePrefab();
