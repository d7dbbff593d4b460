// The cover of the first scene. It survives the first scene switch so the island does not show up
// half built, and fades out when the island starts; a fade-out ends with the cover destroying
// itself, so one cover serves one fade-out.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class GameObject;
}  // namespace engine

class SceneFader : public engine::Behaviour {
public:
    static constexpr int kFadingIn = 1;
    static constexpr int kIdle = 0;
    static constexpr int kFadingOut = -1;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    int status = kIdle;
    float time = 0;  // seconds the running fade lasts
    // The star background child; hidden as soon as a fade-out starts.
    engine::Ref<engine::GameObject> bgStarNode;

    void Awake() override;

    void FadeIn(float t);
    void FadeOut(float t);

private:
    // From the alpha it has, at 1/t of full opacity a second.
    void Fade(float to, std::function<void()> done);
};
