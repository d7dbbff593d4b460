// The HUD task area: the banner of one open task. The banner keeps the task it shows while that
// task is open (a red mark tells of another complete task) and falls back to the first open task.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/BigDecimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class BannerTask;

class TaskPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> guidePanel;
    engine::Ref<BannerTask> banner;
    // The tutorial's guide panel: its title, bar and count.
    engine::Ref<engine::Text> txtGuide;
    engine::Ref<engine::Image> guideProgress;
    engine::Ref<engine::Text> txtGuideNum;
    int guideId = 0;  // the guide panel shown

    // Picks the banner's task and redraws it; hides the banner when no task is open.
    void Init();
    void UpdateProgress(int taskId, const engine::BigDecimal& current, const engine::BigDecimal& max);
    void UpdateNames();
    void Hide();

    static constexpr float kGuideFillSeconds = 0.3f;
    static constexpr float kGuideShrinkSeconds = 0.2f;
    // How many reports the shown guide panel waits for.
    static int GuideGoal(int id);
    // Shows guide panel `id` with nothing done yet.
    void DoGuide(int id);
    // Progress `current` on the shown panel; reaching its goal with isNextGuide moves the
    // tutorial on and shows panel `id`.
    void ProgressGuide(int id, int current, bool isNextGuide);
    void HideGuide();
};
