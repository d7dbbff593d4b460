// The clothes collection (battle gear) and its token stores. It lives across scene changes, so a
// home scene entered from a battle finds it already filled.
#pragma once

#include <vector>

#include "Managers/ClothMeta.h"
#include "Managers/Singleton.h"

class ClothManager : public Singleton<ClothManager> {
public:
    std::vector<ClothMeta> cloths;
    std::vector<int> blueprints;
    std::vector<int> lowTokens;
    std::vector<int> highTokens;
    std::vector<int> superTokens;

    void Start() override;
};
