// The island's battle map: the six stages of the island's chapter row and their status.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class BattleField : public engine::Behaviour {
public:
    static constexpr int kStages = 6;

    std::array<int, kStages> status{};  // per stage, as the stage gates read it
    std::array<int, kStages> stageIds{};  // the battle stage ids of the chapter row, in stage order
    // The six stage objects on the field, set by the scene.
    std::array<engine::Ref<engine::Transform>, kStages> stages;

    // Reads the current island's stage ids.
    void Init();
};
