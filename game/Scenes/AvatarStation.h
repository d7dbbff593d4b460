// The player's avatar as the home island shows it: the body with its model (animator, the model's
// Doll, the harvesting blade and the bag node with the MAX sign over it), the character controller
// that walks it, the navigation agent scripted scenes walk it on (off until they do), the battle
// pose and reward effects, the footstep loop and its tag "Player". Also the "PenceBuild" coin its
// pay ticks throw, pooled by that name.
#pragma once

#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

class DollPlayerController;

DollPlayerController* BuildAvatar(engine::GameObject* parent, engine::Vector3 position);

// The coin's template for the pool's prefill list.
const engine::Prefab& PenceBuildPrefab();
