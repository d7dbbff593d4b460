// The engine's input state behind the static Input facade: raw events queue up between frames
// and are applied at the start of the frame (FramePhase::Input), which also clears the previous
// frame's edges and moves the keyboard axes. Other facilities (the UI's event system) read the
// events of the current frame from here, in the order they arrived.
#pragma once

#include <set>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/input/Input.h"

namespace engine {

// A keyboard axis: a target from two sets of keys, eased like a joystick.
class KeyboardAxis {
public:
    static constexpr float kSensitivity = 3.f;  // units a second toward a pressed direction
    static constexpr float kGravity = 3.f;      // units a second back to rest

    KeyboardAxis(std::vector<Key> negative, std::vector<Key> positive)
        : negative_(std::move(negative)), positive_(std::move(positive)) {}

    void Update(const std::set<Key>& held, float deltaSeconds);
    float value() const { return value_; }
    float raw() const { return raw_; }

private:
    std::vector<Key> negative_;
    std::vector<Key> positive_;
    float value_ = 0;
    float raw_ = 0;
};

class InputSystem : public EngineService {
public:
    explicit InputSystem(Engine& engine);
    static InputSystem& Current();

    void Queue(const InputEvent& event) { pending_.push_back(event); }
    // Applies the queued events; the engine calls it at the start of each frame.
    void BeginFrame(float deltaSeconds);

    // The events applied this frame, in arrival order.
    const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

    const KeyboardAxis* FindAxis(std::string_view name) const;
    bool KeyHeld(Key key) const { return held_.count(key) > 0; }
    bool KeyWentDown(Key key) const { return wentDown_.count(key) > 0; }
    bool KeyWentUp(Key key) const { return wentUp_.count(key) > 0; }
    bool AnyKeyHeld() const { return !held_.empty() || !pointers_.empty(); }

    Vector2 pointerPosition() const { return pointerPosition_; }
    bool PointerHeld(int id) const;
    bool PointerWentDown(int id) const;
    bool PointerWentUp(int id) const;
    Vector2 scrollDelta() const { return scrollDelta_; }
    const std::vector<Touch>& touches() const { return touches_; }

private:
    struct Pointer {
        int id = 0;
        Vector2 position;
        Vector2 previous;  // at the start of this frame
        bool down = false;
        bool wentDown = false;
        bool wentUp = false;
    };
    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;
    void Apply(const InputEvent& event);
    void RebuildTouches();

    std::vector<InputEvent> pending_;
    std::vector<InputEvent> frameEvents_;
    std::set<Key> held_, wentDown_, wentUp_;
    KeyboardAxis horizontal_{{Key::Left, Key::A}, {Key::Right, Key::D}};
    KeyboardAxis vertical_{{Key::Down, Key::S}, {Key::Up, Key::W}};
    std::vector<Pointer> pointers_;  // in the order they went down
    std::vector<Touch> touches_;
    Vector2 pointerPosition_;
    Vector2 scrollDelta_;
};

}  // namespace engine
