// CanvasScaler: sets its root canvas's scale factor from the screen size, so a screen designed
// for the portrait reference resolution (1080 x 1920) fills any screen. With MatchWidthOrHeight
// the factor blends the width and height ratios logarithmically (0 matches the width, 1 the
// height); Expand takes the smaller ratio (the whole reference fits), Shrink the larger.
// ConstantPixelSize uses scaleFactor as it is. The UI applies it when the canvas is enabled and
// at the start of every frame.
#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class CanvasScaler : public UiBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize only

    float ScaleFor(Vector2 screenSize) const;

    void OnEnable() override;
};

}  // namespace engine
