#include "Home/SmithHouse.h"

#include "Home/Builder.h"
#include "Managers/SaveManager.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

void SmithHouse::SetStage(int value) {
    stage = value;
    if (SaveManager* save = SaveManager::Instance()) save->smithMeta.stage = value;
}

void SmithHouse::OpenBuild() {
    SetStage(BuildStage::BuildSite);
    UpdateState();
}

void SmithHouse::DoBuild(bool) {
    SetStage(BuildStage::Built);
    if (SaveManager* save = SaveManager::Instance()) save->smithMeta.ticketTime = engine::Clock::Current().Now();
    UpdateState();
    if (body) {
        body->transform()->set_localScale(engine::Vector3(1, 0, 1));
        engine::DOScale(body->transform(), 1.f, kBuildSeconds);
    }
}

void SmithHouse::UpdateState() {
    if (body) body->SetActive(stage > 0);
    const Builder* site = gameObject()->GetComponent<Builder>();
    if (!site) return;
    if (site->trigger) site->trigger->gameObject()->SetActive(stage == BuildStage::BuildSite);
    if (site->uiBuilder) site->uiBuilder->gameObject()->SetActive(stage == BuildStage::BuildSite);
    for (const auto& turf : site->turfs)
        if (turf) turf->SetActive(stage < 0);
}
