// Selectable: the base of the widgets the player presses (Button, Toggle, Slider). It can be
// switched off (interactable), and is off too under a canvas group that is not interactable.
// Its transition shows the state on its target graphic: ColorTint tints it (normal, pressed,
// disabled colours), Scale shrinks the widget to pressedScale while it is held. The transition
// never changes the graphic's colour or the object's scale themselves, so tweens on those stay
// untouched.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Selectable : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, Scale };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor = Color(0.784f, 0.784f, 0.784f, 1);
        Color disabledColor = Color(0.784f, 0.784f, 0.784f, 0.5f);
        float colorMultiplier = 1;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    float pressedScale = 0.9f;
    Ref<Graphic> targetGraphic;  // the object's own graphic unless set

    bool interactable() const { return interactable_; }
    void set_interactable(bool value);
    // Its own switch and every canvas group above it allow interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // The scale the transition applies to the widget now (1 unless pressed with Scale).
    float pressScale() const;
    // Shows the state on the target graphic; `groupsAllowInteraction` is what the canvas walk
    // found above this widget.
    void ApplyTransition(bool groupsAllowInteraction);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    Role uiRole() const override { return Role::Selectable; }
    void Awake() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
