// One cell of the task list: the task's text, reward and progress, and a claim mark once it is
// complete or a go mark until then.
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
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class ItemTask : public engine::Behaviour {
public:
    static constexpr float kShrinkSeconds = 0.2f;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtName, txtReward, txtNum;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::GameObject> partnerNode;
    engine::Ref<engine::Image> iconPartner;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> btnReceive, btnNavigate;
    std::vector<std::string> iconSprite, partnerSprite;
    int taskId = 0;
    TaskMeta meta;
    engine::AudioClipPtr completeSound;

    void Awake() override;
    void Init(const TaskMeta& dt);
    void UpdateProgress(const engine::BigDecimal& current, const engine::BigDecimal& max);
    void DoClick();
    // Back to the pool at rest scale.
    void Recycle();
};
