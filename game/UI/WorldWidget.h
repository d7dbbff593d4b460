// Where the stations' floating widgets live: their visible parts are made under the island's
// world canvas (each direct child a billboard facing the camera).
#pragma once

#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

// The scale at which a world widget laid out in canvas pixels shows at its size ("scale 1").
inline constexpr float kWorldWidgetScale = 0.01f;

// A copy of the template under the island's world canvas at the world position, facing the
// camera; null when the island has no world canvas.
engine::GameObject* MakeOnWorldCanvas(const engine::Prefab& prefab, engine::Vector3 position);
