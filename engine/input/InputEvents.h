// The raw input a front end feeds to the engine: pointer presses, moves and releases, the wheel,
// keys and the screen size. Positions are screen pixels, origin bottom-left, y up. Headless tests
// feed the same events, so a test presses a button exactly as the window does.
#pragma once

#include "engine/core/math/Vector2.h"

namespace engine {

enum class Key {
    Unknown, Left, Right, Up, Down, W, A, S, D, Escape, Space, Enter, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    F11, F12, Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9
};

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, Wheel, KeyDown, KeyUp, ScreenResize };
    Type type = Type::PointerMove;
    int pointerId = 0;   // 0 the mouse's left button or the first finger; more fingers count up
    Vector2 position;    // pointer events
    Vector2 wheel;       // Wheel: scroll amount, y up
    Key key = Key::Unknown;
    int width = 0;       // ScreenResize
    int height = 0;
};

}  // namespace engine
