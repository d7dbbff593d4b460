// A building paid for with pence, in the form the island needs before its own features exist:
// its build stage and what each stage shows (the building once built, popping up as it
// completes; the site's pay zone and cost sign while it is a site; the turfs while it is locked).
// The smith house, the airport and the order office are built on it.
#pragma once

#include "Home/Building.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class SiteBuilding : public Building {
public:
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kOvershoot = 1.2f;

    engine::Ref<engine::GameObject> body;  // the building itself

    void Start() override;
    void OpenBuild() override;
    void DoBuild(bool isNew) override;
    void UpdateState();

protected:
    // Where else the stage is kept (a save record), and what completing it counts.
    virtual void SetStage(int value) { stage = value; }
    virtual void OnBuilt() {}
    // What else the building shows for its stage.
    virtual void ShowStageParts() {}
};
