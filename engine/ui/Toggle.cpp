/*
 * Keeps a toggle's state, its check mark and its group in step. A click or a setter goes through
 * Set, which lets the group overrule the change, then has the group turn the others off, fades the
 * mark and calls the listeners. The toggle is registered with its group only while enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::set_group(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool value, bool notify) {
    ToggleGroup* group = group_.get();
    bool grouped = group && group->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that must keep one stays on.
    if (grouped && !value && !group->allowSwitchOff && isOn_) {
        bool othersOn = false;
        for (Toggle* t : group->ActiveToggles()) othersOn |= t != this;
        if (!othersOn) value = true;
    }
    if (value == isOn_) return;
    isOn_ = value;
    // isOn_ is already set here, so listeners of the toggles being turned off see this one on;
    // they run before its own onValueChanged.
    if (grouped && isOn_) group->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() const {
    if (Graphic* check = graphic.get()) check->SetFadeAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) set_isOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = group_.get()) group->Register(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = group_.get()) group->Unregister(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.get()) group->Unregister(this);
}

}  // namespace engine
