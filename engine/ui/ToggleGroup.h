// ToggleGroup: at most one of its toggles is on. With allowSwitchOff false one always is: the
// toggle that is on cannot be clicked off, and when the group starts with none on the first
// one is turned on.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UiBehaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, whatever allowSwitchOff says.
    void SetAllTogglesOff(bool sendCallback = true);

    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool sendCallback);
    bool registered(const Toggle* toggle) const;

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
