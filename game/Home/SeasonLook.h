// A building's or prop's seasonal looks: one child per season, only the island's season shown.
#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class SeasonLook : public engine::Behaviour {
public:
    void Show(int season) { ShowAmong(*gameObject(), season, gameObject()->childCount()); }

    // Among the holder's first `count` children, shows only the season's; the others stay as they are.
    static void ShowAmong(engine::GameObject& holder, int season, int count) {
        for (int i = 0; i < std::min(count, holder.childCount()); ++i) holder.GetChild(i)->SetActive(i == season);
    }

    // The same with the island's season; nothing without an island registry.
    static void ShowIslandSeason(engine::GameObject& holder, int count);
};
