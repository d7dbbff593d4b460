// The HUD banner of one open task: its text, reward picture and progress, a claim button once it
// is complete, a button to the task list while more than one task is open, and a red mark when
// another open task is complete. A tap on its body navigates to the task's target.
#pragma once

#include <string>
#include <vector>

#include "Managers/TaskMeta.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/BigDecimal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class BannerTask : public engine::Behaviour {
public:
    static constexpr float kPopFrom = 0.5f;
    static constexpr float kPopOver = 1.1f;
    static constexpr float kFillSeconds = 0.25f;
    static constexpr float kNavigatePulse = 0.1f;
    static constexpr float kRewardPulse = 0.15f;
    // Widths of the text and the strip with and without the list button.
    static constexpr float kTextWide = 465, kStripWide = 406, kTextNarrow = 355, kStripNarrow = 286;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> box;
    engine::Ref<engine::RectTransform> strip;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Text> txtNum;
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::Button> btnReward;
    engine::Ref<engine::Button> btnBody;
    engine::Ref<engine::GameObject> btnNode;
    std::vector<std::string> bgSprite, iconSprite;
    engine::Ref<engine::GameObject> markRed;
    int taskId = 0;
    engine::AudioClipPtr completeSound;

    void Awake() override;

    void Init(const TaskMeta& dt);
    void UpdateName();
    void UpdateProgress(const engine::BigDecimal& current, const engine::BigDecimal& max, bool isNew);

    // Button handlers: the body (0 = the banner's own task), the list button, the claim button.
    void DoNavigate(int taskType);
    void OpenTaskLayer();
    void DoReward();

private:
    void PopIn();
    void Pulse(float seconds, std::function<void()> then = {});
};
