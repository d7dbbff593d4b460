/*
 * Keeps a field's rocks, pay zone and cost sign in step with its stage: -1 locked, 0 a site, above
 * 0 built. Changes of stage are followed by UpdateState, which applies them to the scene and
 * forces the rocks of an unbuilt field to be inert.
 */
#include "Home/CropField.h"

#include "Home/Builder.h"
#include "Home/Crop.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/TaskManager.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kFirstFieldTask = 1;  // field 1 reports task type 1, field 2 type 2

// Without a HomeManager the counter reads 0, so no field is opened or built by it.
int Circulate() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->circulate : 0;
}

}  // namespace

void CropField::Start() {
    if (Circulate() > 0 && index == 0) {
        stage = 1;
        const FabManager* fab = FabManager::Instance();
        if (fab && fab->isUp) {
            // These rocks stand grown at once, without DoGrow; UpdateState leaves their state
            // alone because the stage is already 1.
            for (const auto& crop : crops)
                if (crop) crop->state = Crop::kGrown;
        }
    }
    UpdateState();
}

void CropField::UpdateState() {
    Builder* site = GetComponent<Builder>();
    const int circulate = Circulate();
    // The turfs flatten; no building takes the opening, so the stage stays locked.
    if (stage == -1 && site &&
        ((index == 1 && circulate > kSecondFieldAfter) || (index == 2 && circulate > kThirdFieldAfter)))
        site->OpenBuild(false, true);
    for (const auto& crop : crops) {
        if (!crop) continue;
        crop->gameObject()->SetActive(stage > 0);
        if (stage <= 0) crop->state = Crop::kInert;
    }
    if (!site) return;
    if (site->trigger) site->trigger->gameObject()->SetActive(stage == 0);
    if (site->uiBuilder) site->uiBuilder->gameObject()->SetActive(stage == 0);
}

void CropField::OpenBuild() {
    stage = 0;
    UpdateState();
}

void CropField::DoBuild() {
    // The stage has to change before UpdateState, which would otherwise hide the rocks and make
    // them inert. Only then do they grow in turn, rock 3 after 0.15 seconds.
    stage = 1;
    UpdateState();
    for (std::size_t i = 0; i < crops.size(); ++i)
        if (crops[i]) crops[i]->DoGrow(static_cast<float>(i) * kGrowStep);
    if (HomeManager* home = HomeManager::Instance()) home->UpdateExp(kBuildExp, true);
    // Field 0 has no task to report.
    if (index == 0) return;
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kFirstFieldTask + index - 1, 1);
}
