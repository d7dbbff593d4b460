// The construction site of a building paid for with pence: its price, the pence paid so far, the
// cost sign over the pay zone, the camera scene that opens a locked building as a site and the
// completion that hands over to the building's own build step once the avatar has paid in full.
// The price is set and the paid amount zeroed once, when the site is first enabled or opened, so
// a site that is disabled and enabled again keeps what was paid into it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "engine/math/BigDecimal.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

class Building;

class Builder : public engine::Behaviour {
public:
    static constexpr float kSignRotation = -90.f;
    static constexpr float kBubbleHeight = 1.5f;
    static constexpr float kCameraSeconds = 1.f;
    static constexpr float kOpenWait = 0.8f;
    static constexpr float kFlatten = 0.2f;
    static constexpr float kSignGrow = 0.4f;
    static constexpr float kBuildWait = 0.4f;
    static constexpr float kBuildRelease = 1.2f;
    static constexpr float kConstructionFill = 3.f;
    // Tutorial steps the completion looks at.
    static constexpr int kGuideGatherCrops = 4;
    static constexpr int kGuideOpenRefiner1 = 6;

    engine::BigDecimal penceMax;
    engine::BigDecimal penceCollect;
    engine::Ref<engine::Transform> trigger;    // the pay zone, a direct child of the building
    engine::Ref<engine::Transform> uiBuilder;  // the cost sign
    const engine::Prefab* builderPrefab = nullptr;
    std::string icon;
    const engine::Prefab* smokeVfx = nullptr;
    std::vector<engine::Ref<engine::GameObject>> turfs;
    const engine::Prefab* bpBubblePrefab = nullptr;
    engine::Ref<engine::Transform> bpBubble;
    const engine::Prefab* bubblePrefab = nullptr;
    engine::Ref<engine::Transform> bubble;

    void OnEnable() override;
    void Start() override;

    void UpdateCost(const engine::BigDecimal& cost);
    void InitPence(const engine::BigDecimal& pence);
    void OpenBuild(bool isWatch, bool isFixed);
    void OpenConstruction();
    void DoBuild();

    // The building this site is for: the first Building on the same object.
    Building* building() const;
    // The price of the building from the table of sites; `previous` when the table has none.
    static engine::BigDecimal PriceOf(const engine::GameObject& object, const engine::BigDecimal& previous);
    // The blueprint bubble has faded in: a blueprint waits to be built.
    bool BlueprintShown() const;

private:
    void TakeSign();
    // Sets the price and clears the paid amount.
    void ResetPence();
    void MakeBubbles();
    void FlattenTurfs(const engine::Sequence& seq) const;
    void AppendBlueprintBuild(const engine::Sequence& seq);
    void ReleaseAfterBuild();

    bool priced_ = false;
    engine::Sequence seq_;
    // The rest scales of the billboards made from templates (their "scale 1").
    engine::Vector3 signScale_ = engine::Vector3::one();
    engine::Vector3 bubbleScale_ = engine::Vector3::one();
};
