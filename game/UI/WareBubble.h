// The stack bubble floating over a machine zone or the warehouse: "num/numMax", or the translated
// "Full" when the two are equal. An update raises it into view; it sinks away 2 s after the last
// update unless it shows "Full". The visible bubble is made from its template under the island's
// world canvas when first enabled, 2 above the station, facing the camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Prefab;
class Text;
}  // namespace engine

class WareBubble : public engine::Behaviour {
public:
    enum State : int { Hidden = -1, Shown = 0, Hiding = 1 };

    static constexpr float kCheckInterval = 0.5f;
    static constexpr float kHideAfter = 1.5f;  // time shown beyond which the check hides it
    static constexpr float kMadeHeight = 2.f;
    static constexpr float kShownHeight = 3.f;
    static constexpr float kHiddenHeight = 1.f;
    static constexpr float kMoveSeconds = 0.2f;

    // The bubble's template: its text is child 0 of child 0. Template() when unset.
    const engine::Prefab* progressPrefab = nullptr;
    engine::Ref<engine::GameObject> UIbar;
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Sequence seq;
    int state = Hidden;
    float time = 0;  // seconds shown without an update
    bool isFull = false;

    static const engine::Prefab& Template();

    void OnEnable() override;
    void Start() override;

    void UpdateBar(int num, int numMax);
    void Hide();

private:
    void MakeBar();
    void CheckHide();
    // Rises to the shown height while fading in; resetTime clears `time` at the end.
    void Rise(bool resetTime);
    // The bar to a world height while its group fades to alpha.
    engine::Sequence Move(float height, float alpha);
};
