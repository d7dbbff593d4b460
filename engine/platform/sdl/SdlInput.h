// Turns SDL's events into the engine's input: the left mouse button is the finger (pointer 0),
// positions flipped to the engine's bottom-left origin; keys by name, Escape being the back
// button; a resize becomes a ScreenResize. Window events go to the application: minimise and
// restore pause and resume it, closing the window asks it to quit. Other buttons, text entry
// and game controllers are not read.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/input/InputEvents.h"

namespace engine::sdl {

class SdlWindow;

class SdlInput {
public:
    using Sink = std::function<void(const InputEvent&)>;

    SdlInput(const SdlWindow& window, Sink sink);

    // Feeds the window's size as a ScreenResize, as at start.
    void AnnounceScreen();
    // Handles every event waiting in SDL's queue.
    void Poll();

    // Puts a left-button press or release at window pixel (x, y), origin top-left, on SDL's
    // queue, so it arrives exactly as the mouse's would.
    static void PushMouseButton(const SdlWindow& window, int x, int y, bool down);
    // The pointer moved to (x, y), the left button held or not.
    static void PushMouseMotion(const SdlWindow& window, int x, int y, bool held);

private:
    void FeedPointer(InputEvent::Type type, int x, int y);

    const SdlWindow& window_;
    Sink sink_;
};

}  // namespace engine::sdl
