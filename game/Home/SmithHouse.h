// The island's smith house, a pence-built station. Its early form: the build stage, kept in step
// with the smith record, and what it shows at each stage (the house once built; the site's pay zone
// and cost sign while it is a site; the turfs while locked). Its ticket piles and its screen come
// with the forge.
#pragma once

#include "Home/Building.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class SmithHouse : public Building {
public:
    static constexpr float kBuildSeconds = 0.3f;

    engine::Ref<engine::GameObject> body;  // the house itself, when the scene gives it one

    BuildingKind buildingKind() const override { return BuildingKind::SmithHouse; }
    void OpenBuild() override;
    // Built: ticket production counts from now and the house pops up.
    void DoBuild(bool isNew) override;
    void UpdateState();

private:
    void SetStage(int value);
};
