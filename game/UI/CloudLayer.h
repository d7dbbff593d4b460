// The cloud cover: 14 cloud images that gather over the screen (DoClose) and part again
// (DoOpen, which ends with the cover disabling itself). Each cloud's open position is where it
// stood when the cover was created; its cover position is fixed.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/ui/Image.h"

class CloudLayer : public engine::Behaviour {
public:
    static constexpr int kCloudCount = 14;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kStagger = 0.025f;
    static constexpr float kOpenLastDelay = 0.35f;  // cloud 0 waits this long, cloud 13 one stagger
    static constexpr float kOpenSeconds = 0.5f;     // the cover disables itself this long after DoOpen

    // Where each cloud stands while the cover is shut (local x, y).
    static constexpr std::array<engine::Vector2, kCloudCount> kCoverPositions{{
        {74, 1213}, {336, -227}, {309, 612}, {-313, -147}, {-213, -839}, {360, -820}, {-335, 683},
        {74, -939}, {-562, 101}, {-535, 944}, {505, 888}, {443, -919}, {-522, -1017}, {671, 23},
    }};

    // Every image of the cover and of its children, in hierarchy order.
    std::vector<engine::Ref<engine::Image>> clouds;
    std::array<engine::Vector2, kCloudCount> targetPos = kCoverPositions;
    std::array<engine::Vector3, kCloudCount> originPos{};

    void Awake() override;

    void DoClose();
    void DoOpen();

private:
    int MovableCount() const;
    engine::Vector3 CoverPosition(int i) const { return {targetPos[i].x, targetPos[i].y, 0}; }
};
