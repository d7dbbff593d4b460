/*
 * Static entry points that look up the current engine's InputSystem on every call and hold no
 * state of their own. Feed only queues an event, while the getters read what the last BeginFrame
 * worked out, so an event fed now shows up after the next one.
 */
#include "engine/input/Input.h"

#include <stdexcept>

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem& State() { return InputSystem::Current(); }
}  // namespace

void Input::Feed(const InputEvent& event) { State().Queue(event); }

float Input::GetAxis(std::string_view axisName) {
    const KeyboardAxis* axis = State().FindAxis(axisName);
    return axis ? axis->value() : 0.f;
}

float Input::GetAxisRaw(std::string_view axisName) {
    const KeyboardAxis* axis = State().FindAxis(axisName);
    return axis ? axis->raw() : 0.f;
}

bool Input::GetKey(Key key) { return State().KeyHeld(key); }
bool Input::GetKeyDown(Key key) { return State().KeyWentDown(key); }
bool Input::GetKeyUp(Key key) { return State().KeyWentUp(key); }
bool Input::anyKey() { return State().AnyKeyHeld(); }

Vector3 Input::mousePosition() { return ToVector3(State().pointerPosition()); }
// Any button but 0 reads false before the pointer is looked up.
bool Input::GetMouseButton(int button) { return button == 0 && State().PointerHeld(0); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().PointerWentDown(0); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().PointerWentUp(0); }
Vector2 Input::mouseScrollDelta() { return State().scrollDelta(); }

int Input::touchCount() { return static_cast<int>(State().touches().size()); }

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = State().touches();
    // The sign test comes first, so the later cast to size_t never sees a negative index.
    if (index < 0 || index >= static_cast<int>(touches.size())) throw std::out_of_range("Input::GetTouch index");
    return touches[static_cast<std::size_t>(index)];
}

}  // namespace engine
