// Every screen of the home scene, listed once: its object name, its frame and title, and how it
// is built under the router and wired into the router's field. The home scene builds them all;
// the table test builds each alone. Beside them, every prefab the home scene's objects are made
// from, listed once for the same test.
#pragma once

#include <functional>
#include <string>
#include <vector>

class LayerBase;
class LayerHomeManager;

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

struct HomeScreenEntry {
    std::string name;
    // Builds the screen (disabled) under `parent`, sets the router's field and returns it.
    std::function<LayerBase&(engine::GameObject& parent, LayerHomeManager& router)> build;
};

const std::vector<HomeScreenEntry>& HomeScreenEntries();

// Builds every screen under `parent`, wired into the router.
void BuildHomeScreens(engine::GameObject& parent, LayerHomeManager& router);

const std::vector<const engine::Prefab*>& HomePrefabs();
