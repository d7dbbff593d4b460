// EventSystem: turns the frame's raw pointer events into UI events. A press goes to the top-most
// raycast target under the pointer (see CanvasSpace.h), or to nothing when that target sits under
// a canvas group that is not interactable; graphics under groups that do not block raycasts are
// passed through. Each event goes to the nearest object from the target up that handles it
// (EventData.h). A click is a press and a release on the same handler; once the pointer has
// moved pixelDragThreshold pixels from where it went down, the drag handler gets begin-drag,
// drag and end-drag, and a press handler that is not also the drag handler is released without
// a click. The wheel scrolls what is under the pointer. Each pointer (finger) is tracked apart.
//
// Not here: hover enter/exit, selection and keyboard navigation, drop targets.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/input/InputEvents.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem {
public:
    static EventSystem& current();

    int pixelDragThreshold = 10;
    // Off: pointer events reach no UI (the raw input still reaches Input).
    bool enabled = true;

    // Whether the pointer is over a UI graphic that catches it (-1: the mouse, pointer 0).
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The top-most raycast target at a screen point now.
    std::optional<CanvasHit> Raycast(Vector2 screen) const;

    // Handles the events of one frame in order; the UI calls it at the start of the frame.
    void Process(const std::vector<InputEvent>& events);

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
    };

    void Press(Pointer& pointer, Vector2 position);
    void Move(Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer, Vector2 position);
    void Scroll(Vector2 position, Vector2 delta);
    void ProcessDrag(Pointer& pointer);
    // What the pointer reaches at a screen point: null when nothing, or a non-interactable group.
    GameObject* Target(Vector2 screen, RaycastResult& result) const;

    std::map<int, Pointer> pointers_;
    Vector2 mousePosition_;
};

}  // namespace engine
