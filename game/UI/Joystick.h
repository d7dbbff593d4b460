// The on-screen joystick of the home island. It listens over a touch area that covers its canvas:
// a press anywhere there brings the stick's base under the finger (a floating stick, so the thumb
// never has to look for it), dragging moves the knob up to the base's rim, and the stick reads
// the knob's offset as horizontal and vertical values in [-1, 1]. Letting go returns both to 0
// and the base to its resting place at the bottom of the screen. One finger steers at a time;
// others pressing the area are ignored until it lifts. It applies no dead zone: readers decide.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
}

class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IInitializePotentialDragHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> background;  // the base, a child of the touch area
    engine::Ref<engine::RectTransform> knob;        // the handle, a child of the base

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    // Whether a finger holds the stick.
    bool isHeld() const { return pointerId_ != kNoPointer; }

    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    static constexpr int kNoPointer = -1;

    void Follow(engine::Vector2 screen);
    void Release();

    engine::Vector2 input_;
    engine::Vector2 restPosition_;  // the base's anchored position before the press
    int pointerId_ = kNoPointer;
};

// Puts a joystick over the whole of a screen-space canvas, as its first child so that the
// canvas's other widgets draw over it and still take the presses that land on them.
Joystick* BuildJoystick(engine::GameObject* canvas);
