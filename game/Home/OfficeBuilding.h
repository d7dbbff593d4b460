// What the mine office and the worker office share as pence-built buildings with an upgrade
// screen: the pad and sign that show once built, the arrow that points at an affordable upgrade,
// standing built on every island after the first, and the completion that raises the building,
// brings its widgets back, grants star exp and reports its task.
#pragma once

#include <span>

#include "Home/SiteBuilding.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/math/BigDecimal.h"

namespace engine {
class Prefab;
}

class OfficeBuilding : public SiteBuilding {
public:
    static constexpr float kArrowSeconds = 0.5f;
    static constexpr int kBuildExp = 3;
    static constexpr float kWidgetsGrow = 0.2f;
    static constexpr float kBuiltPause = 1.f;
    static constexpr float kVfxGap = 0.5f;

    engine::Ref<engine::GameObject> uiSet;  // the screen pad and its sign
    engine::Vector3 uiScale = engine::Vector3::one();  // uiSet's scale as built
    engine::Ref<engine::GameObject> arrow;
    const engine::Prefab* upgradeVfx = nullptr;
    float vfxTime = -kVfxGap;  // game time of the last upgrade effect

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OpenBuild() override;
    void DoBuild(bool isNew) override;

    // Shows the body and the widgets once built, the site at stage 0, the turfs below.
    void ShowState();
    // The arrow shows while one of the upgrades costs something the player can pay.
    void UpdateTime();
    // The upgrade effect under the office, unless one played in the last half second.
    void ShowVfx();

protected:
    // The upgrade costs; 0 for an upgrade at its cap.
    virtual std::span<const engine::BigDecimal> UpgradeCosts() const = 0;
    // The task type its completion reports.
    virtual int BuildTaskType() const = 0;
};
