/*
 * Turns one finger's position into a direction of length at most 1. OnPointerDown claims the
 * pointer and moves the base, OnDrag passes that pointer's moves to Follow, and Release ends the
 * hold on lift or disable. `pointerId_` ties these together: it marks the stick as held and
 * filters out events from other fingers. BuildJoystick creates the widgets and connects them to
 * the component.
 */
#include "UI/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/UiBuilder.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Sizes in canvas units of the portrait reference screen: a thumb-sized base near the bottom.
constexpr float kBaseSize = 260;
constexpr float kHandleSize = 110;
constexpr float kRestHeight = 330;
const engine::Color kBaseColor(1, 1, 1, 0.35f);
const engine::Color kHandleColor(1, 1, 1, 0.8f);

}  // namespace

// A stick disabled while held might not get its pointer-up, so it lets go here and does not come
// back still steering.
void Joystick::OnDisable() { Release(); }

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (isHeld() || !background) return;
    engine::RectTransform* area = background->parentRect();
    Vector2 local;
    if (!area || !engine::CanvasSpace::ScreenPointToLocalPoint(*area, eventData.position, local)) return;
    // The pointer is claimed only once the position has been converted, so a failed press leaves
    // the stick free.
    pointerId_ = eventData.pointerId;
    // Saved before the base moves, because Release puts the base back from this value.
    restPosition_ = background->anchoredPosition();
    background->transform()->set_localPosition(Vector3(local.x, local.y, 0));
    // The knob is placed at once, so the input is valid before the first drag event.
    Follow(eventData.position);
}

// The knob follows from the first pixel of movement, not after the drag threshold.
void Joystick::OnInitializePotentialDrag(engine::PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Joystick::OnDrag(engine::PointerEventData& eventData) {
    if (eventData.pointerId == pointerId_) Follow(eventData.position);
}

void Joystick::OnPointerUp(engine::PointerEventData& eventData) {
    if (eventData.pointerId == pointerId_) Release();
}

void Joystick::Follow(Vector2 screen) {
    // With a base 260 wide the radius is 130: an offset of (65, 0) reads as (0.5, 0), while (130,
    // 130) first gives (1, 1) and is then cut to about (0.71, 0.71).
    const float radius = background->rect().width / 2;
    Vector2 local;
    // A base without width or a position that cannot be converted keeps the last input, and the
    // division is never by zero.
    if (radius <= 0 || !engine::CanvasSpace::ScreenPointToLocalPoint(*background, screen, local)) return;
    input_ = local / radius;
    if (input_.sqrMagnitude() > 1) input_ = input_.normalized();
    if (knob) knob->transform()->set_localPosition(Vector3(input_.x * radius, input_.y * radius, 0));
}

void Joystick::Release() {
    // Without a hold there is no saved position to restore, so disabling an idle stick must not
    // move the base.
    if (!isHeld()) return;
    pointerId_ = kNoPointer;
    input_ = Vector2::zero();
    if (knob) knob->set_anchoredPosition(Vector2::zero());
    if (background) background->set_anchoredPosition(restPosition_);
}

// The base's pivot is its centre, so offsets measured in its local space start from the middle, as
// Follow expects. Base and knob take no raycasts, which leaves presses to the transparent panel
// that carries the component.
Joystick* BuildJoystick(engine::GameObject* canvas) {
    namespace ui = engine::ui;
    // The touch area is see-through but catches the pointer; base and knob only show it.
    const ui::Built built =
        ui::Panel("Joystick")
            .Anchor(ui::Stretch)
            .Size(0, 0)
            .Color(engine::Color(1, 1, 1, 0))
            .Children({ui::Image("Background")
                           .Anchor(ui::Bottom)
                           .Pivot(0.5f, 0.5f)
                           .At(0, kRestHeight)
                           .Size(kBaseSize, kBaseSize)
                           .Color(kBaseColor)
                           .Raycast(false)
                           .Child(ui::Image("Handle")
                                      .Anchor(ui::Center)
                                      .Size(kHandleSize, kHandleSize)
                                      .Color(kHandleColor)
                                      .Raycast(false))})
            .Build(canvas);
    built.root()->SetAsFirstSibling();
    auto* stick = built.root()->AddComponent<Joystick>();
    // These paths must match the names given to the widgets above.
    stick->background = built.Get<engine::RectTransform>("Background");
    stick->knob = built.Get<engine::RectTransform>("Background/Handle");
    return stick;
}
