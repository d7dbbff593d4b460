// The HUD task area: the banner of one open task. The banner keeps the task it shows while that
// task is open (a red mark tells of another complete task) and falls back to the first open task.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/BigDecimal.h"

class BannerTask;

class TaskPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> guidePanel;
    engine::Ref<BannerTask> banner;

    // Picks the banner's task and redraws it; hides the banner when no task is open.
    void Init();
    void UpdateProgress(int taskId, const engine::BigDecimal& current, const engine::BigDecimal& max);
    void UpdateNames();
    void Hide();
};
