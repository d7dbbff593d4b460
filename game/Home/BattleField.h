// The island's battle field: six stage spots in the order of play, the stage ids of the island's
// chapter row, and their saved statuses.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class BattleStage;

class BattleField : public engine::Behaviour {
public:
    static constexpr int kStages = 6;

    // Per spot, saved under "battle": -2 none, -1 covered, 0 open, 1 won, 2 passed.
    std::array<int, kStages> status{-1, -1, -1, -1, -1, -1};
    std::array<int, kStages> stageIds{};  // the battle stage ids of the chapter row, in stage order
    // The six stage spots on the field, set by the scene.
    std::array<engine::Ref<engine::Transform>, kStages> stages;

    // Gives each spot its stage id of the current island and settles its status and looks.
    void Init();
    // The spot's stage; null for an index off the field or a spot the scene left empty.
    BattleStage* Stage(int index) const;
};
