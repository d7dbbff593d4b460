/*
 * Tracks a pressed flag and a switch, and turns them into a tint on the target graphic or a scale
 * read through pressScale. Presses, releases and the switch update the flags first and then call
 * ApplyTransition, which takes the canvas groups' verdict as an argument instead of looking it up.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::set_interactable(bool value) {
    interactable_ = value;
    if (!value) pressed_ = false;
    ApplyTransition(GroupsAllowInteraction(gameObject()));
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInteraction(gameObject()); }

float Selectable::pressScale() const {
    return transition == Transition::Scale && pressed_ ? pressedScale : 1.f;
}

void Selectable::ApplyTransition(bool groupsAllowInteraction) {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) return;
    if (transition != Transition::ColorTint) {
        graphic->SetTransitionTint(Color::white());
        return;
    }
    // Disabled is tested before pressed, since a canvas group can turn off while pressed_ is still
    // true.
    Color tint = !(interactable_ && groupsAllowInteraction) ? colors.disabledColor
                 : pressed_                                 ? colors.pressedColor
                                                            : colors.normalColor;
    graphic->SetTransitionTint(tint * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    // IsInteractable has just confirmed the groups, so true needs no second walk.
    ApplyTransition(true);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTransition(GroupsAllowInteraction(gameObject()));
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* graphic = targetGraphic.get()) graphic->SetTransitionTint(Color::white());
}

}  // namespace engine
