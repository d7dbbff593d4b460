/*
 * Turns each raw pointer event into handler calls on UI objects. Process makes sure layout is up
 * to date, then drives one state record per pointer through press, move and release, while the
 * wheel bypasses those records. Target raycasts a fresh canvas snapshot to find the object hit,
 * and the template helpers above it search upwards from there for components with the right
 * interface. The press and drag objects chosen at the press stay in the pointer's data until the
 * release, unless a drag drops the press first.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The enabled components of `object` that handle T.
template <class T>
std::vector<T*> HandlersOn(GameObject* object) {
    // Handlers are gathered before any is called, so a handler that adds or removes components
    // does not disturb the loop over components().
    std::vector<T*> handlers;
    if (!object) return handlers;
    for (const auto& component : object->components())
        if (auto* handler = dynamic_cast<T*>(component.get()); handler && component->isActiveAndEnabled())
            handlers.push_back(handler);
    return handlers;
}

// The nearest object from `object` up that handles T.
template <class T>
GameObject* HandlerOf(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (!HandlersOn<T>(o).empty()) return o;
    return nullptr;
}

// Calls all enabled handlers of T on this one object, without climbing to parents; false when the
// target is null or has none.
template <class T, class Call>
bool Execute(GameObject* target, Call call) {
    std::vector<T*> handlers = HandlersOn<T>(target);
    for (T* handler : handlers) call(*handler);
    return !handlers.empty();
}

template <class T, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call call) {
    GameObject* target = HandlerOf<T>(start);
    if (target) Execute<T>(target, call);
    return target;
}

}  // namespace

EventSystem& EventSystem::current() { return UiSystem::Current().events(); }

std::optional<CanvasHit> EventSystem::Raycast(Vector2 screen) const {
    return CanvasSnapshot::Take().Raycast(screen);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 position = mousePosition_;
    // Any negative id means the mouse. A pointer that has sent no event is over nothing, while a
    // released one still answers for its last position, because its entry stays in the map.
    if (pointerId >= 0) {
        auto it = pointers_.find(pointerId);
        if (it == pointers_.end()) return false;
        position = it->second.data.position;
    }
    return Raycast(position).has_value();
}

GameObject* EventSystem::Target(Vector2 screen, RaycastResult& result) const {
    std::optional<CanvasHit> hit = Raycast(screen);
    result = RaycastResult{};
    result.screenPosition = screen;
    // A non-interactable hit leaves the result's object empty as well, yet still hides whatever
    // lies beneath it.
    if (!hit || !hit->interactable) return nullptr;
    result.gameObject = hit->object;
    return hit->object;
}

void EventSystem::Process(const std::vector<InputEvent>& events) {
    bool layoutFresh = false;
    for (const InputEvent& event : events) {
        using Type = InputEvent::Type;
        if (event.type != Type::PointerDown && event.type != Type::PointerUp && event.type != Type::PointerMove &&
            event.type != Type::Wheel)
            continue;
        // Tracked even while disabled, because wheel events and mouse queries use this position.
        if (event.pointerId == 0 && event.type != Type::Wheel) mousePosition_ = event.position;
        if (!enabled) continue;
        if (!layoutFresh) {
            // Hit testing reads rectangles: lay out what changed since the last frame first.
            UiSystem::Current().UpdateLayout();
            layoutFresh = true;
        }
        if (event.type == Type::Wheel) {
            Scroll(mousePosition_, event.wheel);
            continue;
        }
        Pointer& pointer = pointers_[event.pointerId];
        pointer.data.pointerId = event.pointerId;
        switch (event.type) {
            case Type::PointerDown: Press(pointer, event.position); break;
            case Type::PointerMove: Move(pointer, event.position); break;
            case Type::PointerUp: Release(pointer, event.position); break;
            default: break;
        }
    }
}

void EventSystem::Press(Pointer& pointer, Vector2 position) {
    // A second down without an up first finishes the old press, so its handlers still get their
    // pointer-up and end-drag.
    if (pointer.down) Release(pointer, position);
    PointerEventData& data = pointer.data;
    data.position = position;
    data.delta = Vector2::zero();
    data.pressPosition = position;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    GameObject* over = Target(position, data.pointerCurrentRaycast);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    pointer.down = true;

    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler, the nearest click handler becomes the press object; otherwise Release
    // could never match it for a click.
    if (!press) press = HandlerOf<IPointerClickHandler>(over);
    data.pointerPress = press;
    data.rawPointerPress = over;
    data.pointerDrag = HandlerOf<IDragHandler>(over);
    // Runs after useDragThreshold was reset to true, so a handler can turn it off for this press
    // only.
    if (GameObject* drag = data.pointerDrag.get())
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(data);
        });
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    if (pointer.down) ProcessDrag(pointer);
}

void EventSystem::ProcessDrag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* drag = data.pointerDrag.get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths: with a threshold of 10, moving by (6, 8) gives 100 >= 100 and
        // starts the drag.
        bool farEnough = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !farEnough) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A drag cancels the press of anything else: no click will follow.
    if (data.pointerPress.get() != drag) {
        if (GameObject* press = data.pointerPress.get())
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again because the begin-drag and pointer-up handlers above receive the data and can
    // change its drag object.
    if (GameObject* target = data.pointerDrag.get())
        Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, Vector2 position) {
    if (!pointer.down) return;
    // Delivers the last movement as a drag before the pointer-up; this may itself start a drag and
    // cancel the click.
    Move(pointer, position);
    PointerEventData& data = pointer.data;
    GameObject* over = Target(position, data.pointerCurrentRaycast);
    GameObject* press = data.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click needs the nearest click handler under the release to be the press object itself.
    // If a child took the press with only a down handler, a click handler on its parent gets no
    // click.
    GameObject* clickHandler = HandlerOf<IPointerClickHandler>(over);
    if (press && press == clickHandler && data.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    pointer.down = false;
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    // A local event keeps the wheel from disturbing a press or drag the mouse has in progress.
    PointerEventData data;
    data.position = position;
    data.scrollDelta = delta;
    GameObject* over = Target(position, data.pointerCurrentRaycast);
    ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
