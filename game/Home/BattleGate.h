// The gate of an island battle stage: a normal and an elite door, each with a frame per season
// whose wall closes the stage, the entry glow, and the entry pad the avatar steps on. While the
// wall stands, its obstacle keeps walkers out.
#pragma once

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshObstacle;
}

class BattleGate : public engine::Behaviour {
public:
    static constexpr int kPassed = 1;
    static constexpr int kEntry = 0;
    static constexpr int kClosed = -1;
    static constexpr float kSunkWallHeight = -1.7f;

    std::array<engine::Ref<engine::Transform>, 2> doors;  // children 0 normal, 1 elite
    engine::Ref<engine::Transform> door;  // the one in use
    engine::Ref<engine::Transform> doorframe;  // the door's frame of the island's season
    engine::Ref<engine::Transform> wall;  // shown: the stage is closed
    engine::Ref<engine::Transform> vfx;  // the entry glow
    engine::Ref<engine::Transform> trigger;  // child 2, the entry pad
    engine::Ref<engine::NavMeshObstacle> obstacle;  // keeps walkers out while the wall stands
    engine::Ref<engine::GameObject> smoke;
    engine::AudioClipPtr doorSound;

    // The look of `status`: 1 passed, 0 entry, -1 closed.
    void Init(int status, bool isElite);
    // The wall sinks; a passed stage loses its glow and pad, the next one gets them.
    void DoOpen(bool isBattled);

private:
    void SetObstacle(bool on);
};
