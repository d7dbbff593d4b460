// The engines collection (economy gear) and its bonus block, 0 while nothing is equipped. It lives
// in the home scene only, so every home scene reads its record again.
#pragma once

#include <vector>

#include "Managers/EngineMeta.h"
#include "Managers/Singleton.h"

class EngineManager : public Singleton<EngineManager> {
public:
    std::vector<EngineMeta> engines;
    std::vector<int> blueprints;
    std::vector<int> lowTokens;
    std::vector<int> highTokens;
    std::vector<int> superTokens;

    float adProfitBonus = 0;  // added to the ad income boost's factor
};
