// Input: what the player is pressing, read by game code the way a C#-style engine offers it —
// keys with their down/up edges, the keyboard axes "Horizontal" and "Vertical", the pointer and
// touches. A ScreenResize event sets engine/render/Screen.h. The front end (or a test) hands raw events to Input::Feed; they take
// effect at the start of the next frame, so the edges (GetKeyDown, GetMouseButtonUp, touch
// phases) last exactly one frame. State lives in the current engine (InputSystem), so each test
// engine starts with nothing pressed.
//
// Not here: gamepads, text entry, the mouse's right and middle buttons, the accelerometer, and
// the UI's pointer events (engine/ui/EventSystem.h reads the same events).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/input/InputEvents.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Queues a raw event for the next frame.
    static void Feed(const InputEvent& event);

    // "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W). GetAxis eases
    // toward the keys' target at 3 units a second, falls back at 3 a second when released and
    // snaps to 0 when the direction reverses; GetAxisRaw is the target itself (-1, 0 or 1).
    // Any other name reads 0: no other axis is configured.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKey();

    // The mouse is pointer 0; button 0 is its left button (or the first finger).
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    // Every pointer that is down, or was released this frame, in the order they went down.
    // GetTouch throws std::out_of_range for an index outside 0..touchCount-1.
    static int touchCount();
    static Touch GetTouch(int index);
};

}  // namespace engine
