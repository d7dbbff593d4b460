// Drives the UI of a headless engine the way a player at the window would: presses and drags
// are fed as raw pointer events through Input::Feed, and the engine steps frames, so they pass
// through the same event system, hit testing and widgets as on the desktop. Objects are named by
// their path from a scene root ("HomeCanvas/HUD/btnShop").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace test {

class UiDriver {
public:
    using StepFrames = std::function<void(int frames)>;

    // `step` runs frames (a test world passes its own so its clock moves too); without it the
    // engine runs frames of 1/30 s.
    explicit UiDriver(engine::Engine& engine, StepFrames step = {});

    // The object at a path of names from a root, active or not; null when there is none.
    static engine::GameObject* Find(std::string_view path);
    // Where the centre of the object's rectangle is on the screen; none when it is inactive or
    // not on a drawn canvas.
    static std::optional<engine::Vector2> ScreenCentreOf(std::string_view path);
    // The text of the object's Text, or of the first Text below it; empty when there is none.
    static std::string TextOf(std::string_view path);

    // A press and release at the centre of the object, then one frame. True when the press
    // reached the object (or something inside it); false when it is missing, hidden, off screen
    // or covered by something else (which then gets the press, as it would at the window).
    bool Press(std::string_view path);
    void PressAt(engine::Vector2 screen);
    // Down at `from`, `steps` moves of one frame each to `to`, then up and one more frame.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5);
    // A drag from the object's centre by `delta`; false when the object is not on screen.
    bool DragBy(std::string_view path, engine::Vector2 delta, int steps = 5);

private:
    void Step(int frames);

    engine::Engine& engine_;
    StepFrames step_;
};

}  // namespace test
