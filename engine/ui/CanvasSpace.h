// CanvasSpace: where every UI object is on the screen right now. A snapshot walks each enabled
// canvas (skipping inactive objects and disabled nested canvases) and records, in drawing order,
// every object with a rectangle: the map from its local space to screen pixels, the alpha,
// interactability and raycast blocking of the canvas groups above it, its grey-out factor, the
// clip rectangle of the masks and scroll viewports above it, and the parts a painter or a
// raycast needs (its graphic, effects and selectable). The painter draws a snapshot; the event
// system hit-tests one (the top-most raycast target wins: canvases in drawing order, then later
// objects over earlier ones, children over parents).
//
// Screen-space canvases map their world space to pixels. A world-space canvas is seen through
// its worldCamera (else the main camera): each direct child is a billboard at the screen point
// of its world position, facing the camera, scaled by its world scale and the camera's pixels
// per unit there; what lies behind the camera is left out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;
class Shadow;

struct CanvasNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Affine2D toScreen;
    float alpha = 1;
    float gray = 0;
    bool blocksRaycasts = true;
    bool interactable = true;
    int clip = -1;  // into CanvasSnapshot::clips(), -1 for none
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    std::uint32_t firstEffect = 0;
    std::uint32_t effectCount = 0;
};

struct CanvasLayer {
    Canvas* canvas = nullptr;
    int modeRank = 0;  // world 0, camera 1, overlay 2
    int sortingOrder = 0;
    int sequence = 0;
    std::vector<CanvasNode> nodes;  // in drawing order
};

struct CanvasHit {
    GameObject* object = nullptr;  // the graphic's object
    bool interactable = true;      // false under a group that is not interactable
};

class CanvasSnapshot {
public:
    // Walks the canvases of the current engine's UI.
    static CanvasSnapshot Take();
    // Walks them again into this snapshot, reusing its storage: a painter that keeps one
    // allocates nothing once it has grown.
    void Retake();

    const std::vector<CanvasLayer>& layers() const { return layers_; }
    const std::vector<Rect>& clips() const { return clips_; }
    const std::vector<Shadow*>& effects() const { return effects_; }

    // The top-most raycast target under a screen point.
    std::optional<CanvasHit> Raycast(Vector2 screen) const;

private:
    friend class CanvasWalker;
    // How an object is placed relative to its parent.
    enum class Placement { Child, ScreenRoot, WorldRoot, Billboard };
    // What an object takes from those above it.
    struct Inherited {
        Matrix4x4 matrix = Matrix4x4::identity();
        float alpha = 1;
        float gray = 0;
        bool blocksRaycasts = true;
        bool interactable = true;
        int clip = -1;
        const RectTransform* viewport = nullptr;  // a scroll view's viewport further down
        int view = -1;                            // into views_, for world-space canvases
    };
    // A canvas waiting for its own layer.
    struct Pending {
        Canvas* canvas = nullptr;
        int modeRank = 0;
        int sortingOrder = 0;
        Placement placement = Placement::Child;
        Inherited state;  // what the canvas's object inherits
    };
    std::vector<CanvasLayer> layers_;
    std::vector<Rect> clips_;
    std::vector<Shadow*> effects_;
    // Kept for the next walk.
    std::vector<Pending> pending_;
    std::vector<CameraProjection> views_;
    std::vector<std::vector<CanvasNode>> spareNodes_;
};

namespace CanvasSpace {

// The map from the rectangle's local space to the screen as its canvas is drawn now; none when
// it is not under an enabled canvas, or its world-space canvas has no camera in front of it.
std::optional<Affine2D> ScreenMapping(const RectTransform& rect);
// The screen point in the rectangle's local space (its pivot is the origin).
bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, Vector2& local);
bool ContainsScreenPoint(const RectTransform& rect, Vector2 screen);
// The screen-aligned box around the rectangle on screen.
std::optional<Rect> ScreenRect(const RectTransform& rect);

}  // namespace CanvasSpace

}  // namespace engine
