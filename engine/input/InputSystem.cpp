/*
 * Turns queued raw events into per-frame input state. BeginFrame runs from a hook in the engine's
 * input phase: it drops the last frame's edges, takes over the queue, applies the events in order,
 * then eases the axes and rebuilds the touch list. That order matters, because the axes and
 * touches are computed from the keys and pointers the events have just changed. Queries between
 * frames read this settled state.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace engine {

void KeyboardAxis::Update(const std::set<Key>& held, float deltaSeconds) {
    auto any = [&held](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(), [&held](Key k) { return held.count(k) > 0; });
    };
    // Opposite keys held together cancel to 0, so the axis then eases back to rest.
    raw_ = (any(positive_) ? 1.f : 0.f) - (any(negative_) ? 1.f : 0.f);
    if (raw_ != 0) {
        // Reversing starts from rest instead of easing through the old direction.
        if (value_ != 0 && Mathf::Sign(value_) != Mathf::Sign(raw_)) value_ = 0;
        // With 0.1 s frames a step is 0.3, so a held key gives 0.3, 0.6, 0.9, then 1. Reversing at
        // 0.6 resets to 0 and gives -0.3 in the same update.
        value_ = Mathf::MoveTowards(value_, raw_, kSensitivity * deltaSeconds);
    } else {
        value_ = Mathf::MoveTowards(value_, 0.f, kGravity * deltaSeconds);
    }
}

InputSystem::InputSystem(Engine& engine) {
    // The hook captures this, so the system must stay alive and in place for as long as the engine
    // runs its hooks.
    engine.AddHook(FramePhase::Input, [this] { BeginFrame(Time::unscaledDeltaTime()); });
}

InputSystem& InputSystem::Current() { return Engine::Current().Service<InputSystem>(); }

InputSystem::Pointer* InputSystem::FindPointer(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    // Points into pointers_, so it is valid only until that vector grows or erases.
    return it == pointers_.end() ? nullptr : &*it;
}

const InputSystem::Pointer* InputSystem::FindPointer(int id) const {
    return const_cast<InputSystem*>(this)->FindPointer(id);
}

bool InputSystem::PointerHeld(int id) const {
    const Pointer* p = FindPointer(id);
    return p && p->down;
}

bool InputSystem::PointerWentDown(int id) const {
    const Pointer* p = FindPointer(id);
    return p && p->wentDown;
}

bool InputSystem::PointerWentUp(int id) const {
    const Pointer* p = FindPointer(id);
    return p && p->wentUp;
}

const KeyboardAxis* InputSystem::FindAxis(std::string_view name) const {
    if (name == "Horizontal") return &horizontal_;
    if (name == "Vertical") return &vertical_;
    return nullptr;
}

void InputSystem::BeginFrame(float deltaSeconds) {
    wentDown_.clear();
    wentUp_.clear();
    scrollDelta_ = Vector2::zero();
    // A released pointer stays listed for the rest of its frame so that its release can be read,
    // and goes here.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
    for (Pointer& p : pointers_) {
        p.wentDown = p.wentUp = false;
        // Taken before the events, so several moves in a frame add up: x from 10 to 14 to 19 gives
        // a delta of 9.
        p.previous = p.position;
    }
    frameEvents_.clear();
    // The swap leaves pending_ empty, so events queued from here on wait for the next frame.
    frameEvents_.swap(pending_);
    for (const InputEvent& event : frameEvents_) Apply(event);
    horizontal_.Update(held_, deltaSeconds);
    vertical_.Update(held_, deltaSeconds);
    RebuildTouches();
}

void InputSystem::Apply(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::KeyDown:
            // A repeated KeyDown for a held key inserts nothing and so makes no new edge.
            if (held_.insert(event.key).second) wentDown_.insert(event.key);
            break;
        case Type::KeyUp:
            if (held_.erase(event.key) > 0) wentUp_.insert(event.key);
            break;
        case Type::PointerDown: {
            Pointer* p = FindPointer(event.pointerId);
            if (!p) {
                pointers_.push_back(Pointer{event.pointerId, event.position, event.position});
                p = &pointers_.back();
            }
            p->position = event.position;
            p->down = true;
            p->wentDown = true;
            break;
        }
        case Type::PointerMove:
            if (Pointer* p = FindPointer(event.pointerId)) p->position = event.position;
            break;
        case Type::PointerUp:
            if (Pointer* p = FindPointer(event.pointerId); p && p->down) {
                p->position = event.position;
                p->down = false;
                p->wentUp = true;
            }
            break;
        case Type::Wheel:
            scrollDelta_ += event.wheel;
            break;
        case Type::ScreenResize:
            Screen::SetSize(event.width, event.height);
            break;
    }
    // Tracked apart from pointers_, so the mouse position follows moves even with no button down.
    if (event.pointerId == 0 && (event.type == Type::PointerDown || event.type == Type::PointerMove ||
                                 event.type == Type::PointerUp))
        pointerPosition_ = event.position;
}

void InputSystem::RebuildTouches() {
    touches_.clear();
    for (const Pointer& p : pointers_) {
        Touch touch;
        touch.fingerId = p.id;
        touch.position = p.position;
        touch.deltaPosition = p.wentDown ? Vector2::zero() : p.position - p.previous;
        // The release is tested first: a press and release within one frame reports Ended, not
        // Began.
        if (p.wentUp) touch.phase = TouchPhase::Ended;
        else if (p.wentDown) touch.phase = TouchPhase::Began;
        else if (touch.deltaPosition.x != 0 || touch.deltaPosition.y != 0) touch.phase = TouchPhase::Moved;
        else touch.phase = TouchPhase::Stationary;
        touches_.push_back(touch);
    }
}

}  // namespace engine
