/*
 * Adds a pad, exp and a task report to the base building's stages. Each stage change goes through
 * SiteBuilding first and then ShowUiSet, which reads the resulting stage.
 */
#include "Home/OrderOffice.h"

#include "Managers/HomeManager.h"
#include "Managers/TaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr int kFromIsland = 1;  // built from the third island on

}  // namespace

void OrderOffice::Awake() {
    if (uiSet) uiScale = uiSet->transform()->localScale();
}

void OrderOffice::Start() {
    const HomeManager* home = HomeManager::Instance();
    // The stage is set before the base Start runs. The third island has circulate 2, which is
    // above 1.
    if (home && home->circulate > kFromIsland) SetStage(BuildStage::Built);
    SiteBuilding::Start();
    ShowUiSet();
}

void OrderOffice::ShowUiSet() {
    if (uiSet) uiSet->SetActive(stage > 0);
}

void OrderOffice::OpenBuild() {
    SiteBuilding::OpenBuild();
    ShowUiSet();
}

void OrderOffice::DoBuild(bool isNew) {
    SiteBuilding::DoBuild(isNew);
    ShowUiSet();
    // A build that is not new stops here, with the pad shown at its present scale and no exp or
    // task credited.
    if (!isNew) return;
    if (uiSet) {
        // The pad waits at zero scale for 0.2 seconds and is full size after 0.4. The target is
        // the scale saved in Awake, as the current one is lost here.
        uiSet->transform()->set_localScale(engine::Vector3::zero());
        engine::DOTween::Sequence()
            .AppendInterval(kGrowSeconds)
            .Append(engine::DOScale(uiSet->transform(), uiScale, kGrowSeconds))
            .SetTarget(this);
    }
    if (HomeManager* home = HomeManager::Instance()) home->UpdateExp(kBuildExp, true);
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kBuiltTask, 1);
}
