// A building's or prop's seasonal looks: one child per season, only the island's season shown.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

class SeasonLook : public engine::Behaviour {
public:
    void Show(int season);

    // Among the holder's first `count` children, shows only the season's; the others stay as they are.
    static void ShowAmong(engine::GameObject& holder, int season, int count);

    // The same with the island's season; nothing without an island registry.
    static void ShowIslandSeason(engine::GameObject& holder, int count);
};
