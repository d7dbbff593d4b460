// Registers the game's scenes with their builders: the first scene "Openning", the loading scene
// between islands, the home island and the two battle scenes; and the world map with the home
// scenes it loads, which the game's own flow never opens. The home and battle scenes
// hold, for now, their camera, their screen router with its transition covers, the managers kept
// across loads and a label naming the scene.
#pragma once

#include "Scenes/SceneNames.h"

namespace engine {
class SceneManager;
}

inline constexpr const char* kFirstSceneName = SceneNames::openning;

void RegisterGameScenes(engine::SceneManager& scenes);
