// Spawns the world figure of a partner duty where the partner collection places it: a partner
// figure for duties up to 26, a traveler figure for 27 to 38, set up after `delay` seconds. The
// first partner (duty 2) takes over from the rescued traveler still following the avatar.
#pragma once

#include "engine/core/math/Vector3.h"

namespace engine {
class GameObject;
}

class FigureSpawner {
public:
    static constexpr int kFirstTravelerDuty = 27;
    static constexpr int kRescuedPartnerDuty = 2;

    FigureSpawner() = delete;

    static engine::GameObject* Spawn(int duty, const engine::Vector3& position, float delay);
};
