// A small countdown label over a station that rises and fades in when shown and sinks and fades
// out when hidden; it starts hidden. The customer point and the airport show it while the avatar
// stands near them during their countdowns.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Prefab;
class Text;
}  // namespace engine

class TimeBubble : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.2f;
    static constexpr float kSink = 1.5f;

    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float originY = 0;
    engine::Sequence seq;
    bool isShow = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void UpdateTime(const std::string& str);

    static const engine::Prefab& Template();

private:
    void Move(float y, float alpha);
};
