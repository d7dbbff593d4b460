// A building the player pays for with pence, as its construction site (Builder) sees it: the
// build stage shared by every such building and the building's own opening and build steps. The
// site finds the first Building on its object and hands over to it.
#pragma once

#include "engine/core/Component.h"

// Locked -1, BuildSite 0, Built 1; refine machines also UnderConstruction -2 (waiting for a
// blueprint) and BlueprintDelivered -3.
namespace BuildStage {
inline constexpr int BlueprintDelivered = -3;
inline constexpr int UnderConstruction = -2;
inline constexpr int Locked = -1;
inline constexpr int BuildSite = 0;
inline constexpr int Built = 1;
}  // namespace BuildStage

// What a site charges for; the price table of the sites is keyed by it.
enum class BuildingKind : int {
    RefineMachine,
    CropOffice,
    OrderOffice,
    CustomerOffice,
    WorkerOffice,
    Airport,
    SmithHouse,
    Pier,
    Robot,
};

class Building : public engine::Behaviour {
public:
    int stage = BuildStage::Locked;

    virtual BuildingKind buildingKind() const = 0;
    // Becomes a build site: stage 0, its pay zone and cost sign shown.
    virtual void OpenBuild() = 0;
    // Completes the building; isNew when the avatar has just paid for it.
    virtual void DoBuild(bool isNew) = 0;
    // Only machines that wait for a blueprint have a construction stage.
    virtual void OpenConstruction() {}
};
