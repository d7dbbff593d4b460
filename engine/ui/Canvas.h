// Canvas: the root of a tree of UI objects and how it reaches the screen.
// - ScreenSpaceOverlay: the canvas covers the screen; its rectangle is the screen divided by the
//   scale factor and its world space is screen pixels. Drawn over everything else.
// - ScreenSpaceCamera: laid out like an overlay but bound to `worldCamera`; drawn under the
//   overlay canvases. (Cameras here all cover the whole screen, so the binding only groups it.)
// - WorldSpace: placed in the world by its Transform; each direct child is a billboard at its
//   world position that faces the camera, sized by its world scale (see CanvasSpace.h).
// Canvases draw in order of render mode (world, camera, overlay), then sortingOrder, then the
// order they were enabled in. A canvas inside another one draws with its parent unless it sets
// overrideSorting, which gives it its own place in that order; disabling a canvas hides what is
// below it. A canvas gets a RectTransform if its object has none. There are no render textures,
// pixel snapping or per-canvas cameras' viewports.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UiBehaviour {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    Ref<Camera> worldCamera;

    RenderMode renderMode() const { return renderMode_; }
    void set_renderMode(RenderMode mode);
    // Screen pixels per canvas unit; a CanvasScaler on the canvas sets it.
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float factor);

    // The nearest enabled canvas above this one, or null.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas() const;
    bool isScreenSpace() const { return rootCanvas()->renderMode_ != RenderMode::WorldSpace; }

    Role uiRole() const override { return Role::Canvas; }
    void Awake() override { EnsureRectTransform(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;  // sets the scale factor it fits the canvas with
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1;
};

}  // namespace engine
