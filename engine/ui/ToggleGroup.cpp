/*
 * Holds the list of enabled toggles and switches the others off when one comes on. Toggles add and
 * remove themselves, and Start settles the opening state by the order they registered in.
 * Switching off writes isOn_ directly instead of calling Toggle::Set, which could refuse to let
 * the last one go off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::registered(const Toggle* toggle) const {
    return std::any_of(toggles_.begin(), toggles_.end(), [toggle](const Ref<Toggle>& t) { return t.get() == toggle; });
}

void ToggleGroup::Register(Toggle* toggle) {
    if (!registered(toggle)) toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Clears out null references on the way. A toggle that is not listed is no error, so OnDisable
    // and OnDestroy can both call this.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Listeners may register or unregister toggles, which would upset a loop over toggles_ itself,
    // so a copy is walked.
    std::vector<Ref<Toggle>> snapshot = toggles_;
    for (const Ref<Toggle>& t : snapshot) {
        if (!t || t.get() == toggle || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) on.push_back(t.get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    std::vector<Ref<Toggle>> snapshot = toggles_;
    for (const Ref<Toggle>& t : snapshot) {
        if (!t || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Start() {
    if (allowSwitchOff || toggles_.empty()) return;
    std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        if (Toggle* first = toggles_.front().get()) first->set_isOn(true);
    } else {
        // Several toggles may start on: the first keeps it.
        NotifyToggleOn(on.front(), true);
    }
}

}  // namespace engine
