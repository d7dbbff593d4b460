// The tech tree: 30 bonus values (entry k for tech type k + 1, 0 until researched) and the
// research in progress.
#pragma once

#include <array>

#include "Managers/Singleton.h"

class TechManager : public Singleton<TechManager> {
public:
    static constexpr int kValues = 30;
    static constexpr int kResearchDone = 2;

    std::array<float, kValues> values{};
    int techLevel = 0;
    int researchState = -2;  // -2 new, -1 idle, 0 researching, 2 done
    float researchTime = 0;  // seconds left
};
