// UiPainter: draws every enabled canvas of the current engine into a DrawList, in drawing order
// (see Canvas.h): per object its shadow and outline copies, then its graphic, with the alpha of
// the canvas groups above multiplied in, its grey-out applied, and clipped by the masks and
// scroll viewports above it. Widget transitions (pressed and disabled tints) are brought up to
// date first. It only appends; the caller clears the list. Rasterising the list is the front
// end's job.
//
// A graphic whose material uses the shader kCircleHoleShader is drawn as its rectangle in its
// colour with a round hole in the middle, the material's float "_Radius" across in the
// rectangle's own units; its sprite and fill are not drawn.
//
// The walk's storage is kept between paints, so keep one painter per view.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/CanvasSpace.h"

namespace engine {

class UiPainter {
public:
    static constexpr const char* kCircleHoleShader = "UI/CircleHole";
    static constexpr const char* kRadiusProperty = "_Radius";

    void Paint(DrawList& out);

private:
    CanvasSnapshot snapshot_;
};

}  // namespace engine
