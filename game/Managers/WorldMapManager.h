// The world-map sequence between islands: the clouds part, the marker of the island just left
// appears and travels to the next island's marker, then the clouds gather and the next island's
// home scene ("Home1" to "Home3") loads. Nothing in the game opens the world map, and those
// scenes are not built.
#pragma once

#include <vector>

#include "Managers/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class WorldMapManager : public Singleton<WorldMapManager> {
public:
    static constexpr float kShowMarkerAt = 1.1f;
    static constexpr float kMoveMarkerAt = 1.9f;
    static constexpr float kMoveSeconds = 1.f;
    static constexpr float kLeaveAt = 2.9f;
    static constexpr float kCloudDelay = 1.f;
    static constexpr float kLoadDelay = 1.f;  // after the clouds start gathering

    // Marker k stands for island k + 1.
    std::vector<engine::Ref<engine::Transform>> marks;

    void Start() override;

    // Gathers the clouds and loads the home scene of the island after `circulate`.
    void GoNextScene(int circulate);
    // "Home1" for the first island, "Home2" up to the fourth, "Home3" after.
    static const char* NextSceneName(int circulate);
};
