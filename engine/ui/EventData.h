// Pointer events as UI components receive them. A component takes an event by implementing its
// handler interface; the event system delivers it to the nearest object, from the one under the
// pointer up through its parents, that has an enabled component implementing it (so a label's
// press reaches its button, and a drag on a list cell reaches the scroll view).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"

namespace engine {

class GameObject;

struct RaycastResult {
    Ref<GameObject> gameObject;  // the graphic hit; empty when nothing was
    Vector2 screenPosition;
};

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;       // screen pixels
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;    // wheel, y up

    Ref<GameObject> pointerPress;     // what took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
    Ref<GameObject> pointerDrag;      // what takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a slider turns it off to follow the pointer at once

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and a release on the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// At the press, for whatever will take the drag if the pointer moves far enough.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
