// The world-map sequence between islands: the clouds part, the map camera looks at the island
// just left and closes in, that island's marker appears and travels to the next island's marker
// with the camera following, then the clouds gather and the next island's home scene ("Home1" to
// "Home3") loads. The camera keeps the offset it has from marker 8 when the map starts. Nothing in the game opens the world map, and those
// scenes are not built.
#pragma once

#include <vector>

#include "Managers/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CameraMapController;

class WorldMapManager : public Singleton<WorldMapManager> {
public:
    static constexpr std::size_t kReferenceMark = 8;
    static constexpr float kZoomAt = 0.5f;
    static constexpr float kTargetScale = 34.f;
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

private:
    // The scene's map camera; null when it has none.
    static CameraMapController* MapCamera();
};
