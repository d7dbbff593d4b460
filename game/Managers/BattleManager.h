// The home side of battle: the four challenge modes' levels and daily keys.
#pragma once

#include <array>

#include "Managers/Singleton.h"
#include "engine/core/Clock.h"

class BattleManager : public Singleton<BattleManager> {
public:
    static constexpr int kModes = 4;

    std::array<int, kModes> levels{};
    std::array<int, kModes> keys{};
    engine::DateTime refreshTime;
};
