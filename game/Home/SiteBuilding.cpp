/*
 * Carries a paid building from site to built. Each step sets the stage first, then UpdateState
 * reads it to switch the parts; completion ends with a pop-up and OnBuilt.
 */
#include "Home/SiteBuilding.h"

#include "Home/Builder.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

void SiteBuilding::Start() { UpdateState(); }

void SiteBuilding::OpenBuild() {
    SetStage(BuildStage::BuildSite);
    UpdateState();
}

void SiteBuilding::DoBuild(bool) {
    SetStage(BuildStage::Built);
    UpdateState();
    if (body) {
        engine::Transform* shape = body->transform();
        // From flat, it grows to 1.2 in 0.2 seconds and settles at 1 in another 0.1.
        shape->set_localScale(engine::Vector3(1, 0, 1));
        engine::DOTween::Sequence()
            .Append(engine::DOScaleY(shape, kOvershoot, kGrowSeconds))
            .Append(engine::DOScaleY(shape, 1.f, kSettleSeconds))
            .SetTarget(this);
    }
    OnBuilt();
}

void SiteBuilding::UpdateState() {
    if (body) body->SetActive(stage > 0);
    ShowStageParts();
    const Builder* site = gameObject()->GetComponent<Builder>();
    // The body and the subclass's parts are already updated, so they work without a Builder.
    if (!site) return;
    if (site->trigger) site->trigger->gameObject()->SetActive(stage == BuildStage::BuildSite);
    if (site->uiBuilder) site->uiBuilder->gameObject()->SetActive(stage == BuildStage::BuildSite);
    for (const auto& turf : site->turfs)
        if (turf) turf->SetActive(stage < 0);
}
