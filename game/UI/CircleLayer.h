// The circle wipe: a full-screen cover with a round hole. Enabling it shrinks the hole from fully
// open to nothing, 45 units a frame (28 frames), showing its figure once the hole is down to 500;
// Close() then holds it shut for 0.5 s and grows the hole back, hiding the figure from 500 on,
// until the wipe disables itself at full size. The radius moves per frame, not per second. It
// never decides when a scene changes.
#pragma once

#include "UI/LoadingPictures.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"

namespace engine {
class GameObject;
}  // namespace engine

class CircleLayer : public engine::Behaviour {
public:
    static constexpr int kClosing = -1;
    static constexpr int kHeld = 0;
    static constexpr int kOpening = 1;
    static constexpr float kOpenRadius = 1250;
    static constexpr float kFigureRadius = 500;
    static constexpr float kPictureSeconds = 0.5f;
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr const char* kRadiusProperty = engine::UiPainter::kRadiusProperty;

    // Drawn with a material whose "_Radius" is the hole.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> figureNode;
    LoadingPictureSet images;
    engine::Ref<engine::Text> txtLoading;
    int state = kClosing;
    float radius = kOpenRadius;
    int speed = 45;  // radius change per frame
    float timeSprite = 0;
    int stage = 0;

    void OnEnable() override;
    void Update() override;

    // Opens the wipe: shut at once, then the hole grows back after 0.5 s.
    void Close();

private:
    void ApplyRadius();
    void ShowFigure(bool shown);
};
