/*
 * Works out a canvas's scale factor from the screen size, and has the UiSystem drive the canvas
 * again when the scaler is enabled.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps the divisions below from a zero or negative reference side.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float widthRatio = screenSize.x / referenceResolution.x;
    float heightRatio = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return Mathf::Min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink: return Mathf::Max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at match 0.5 have
    // logs 1 and -1, which meet at 0 and give factor 1, where a plain average gives 1.25.
    float logWeighted = Mathf::Lerp(std::log2(widthRatio), std::log2(heightRatio), matchWidthOrHeight);
    return std::exp2(logWeighted);
}

void CanvasScaler::OnEnable() {
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
        UiSystem::Current().DriveCanvas(*canvas);
}

}  // namespace engine
