/*
 * Keeps an office's visible parts in step with its build stage and animates its completion. Each
 * path that changes the stage calls ShowState afterwards, and DoBuild then plays a growth tween
 * over the already final state. Apart from that, a repeating timer that runs while the component
 * is enabled compares the subclass's upgrade costs with the player's pence and switches the arrow.
 */
#include "Home/OfficeBuilding.h"

#include "Managers/HomeManager.h"
#include "Managers/TaskManager.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"

void OfficeBuilding::OnEnable() { InvokeRepeating("UpdateTime", &OfficeBuilding::UpdateTime, 0.f, kArrowSeconds); }

void OfficeBuilding::OnDisable() { CancelInvoke("UpdateTime"); }

void OfficeBuilding::Start() {
    const HomeManager* home = HomeManager::Instance();
    if (home && home->circulate > 0) SetStage(BuildStage::Built);
    ShowState();
}

void OfficeBuilding::OpenBuild() {
    SetStage(BuildStage::BuildSite);
    ShowState();
}

// Stage and visibility are final before the tween starts. The body rises from zero height past
// full size, the widgets grow, the exp is granted, and the body settles. The task is reported at
// once, not at the end of the tween.
void OfficeBuilding::DoBuild(bool) {
    SetStage(BuildStage::Built);
    ShowState();
    engine::Transform* shape = body ? body->transform() : nullptr;
    engine::Transform* widgets = uiSet ? uiSet->transform() : nullptr;
    if (shape) shape->set_localScale(engine::Vector3(1, 0, 1));
    if (widgets) widgets->set_localScale(engine::Vector3::zero());
    engine::Sequence seq = engine::DOTween::Sequence();
    if (shape) seq.Append(engine::DOScaleY(shape, kOvershoot, kGrowSeconds));
    if (widgets) seq.Append(engine::DOScale(widgets, uiScale, kWidgetsGrow));
    seq.AppendCallback([] {
        if (HomeManager* home = HomeManager::Instance()) home->UpdateExp(kBuildExp, true);
    });
    if (shape) seq.Append(engine::DOScaleY(shape, 1.f, kSettleSeconds));
    seq.AppendInterval(kBuiltPause).SetTarget(this);
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(BuildTaskType(), 1);
}

void OfficeBuilding::ShowState() {
    UpdateState();
    if (uiSet) uiSet->SetActive(stage > 0);
}

void OfficeBuilding::UpdateTime() {
    if (!arrow) return;
    const HomeManager* home = HomeManager::Instance();
    bool affordable = false;
    // One payable cost is enough. With costs 0 and 50, 60 pence shows the arrow and 40 hides it,
    // because the 0 is skipped as a capped upgrade.
    for (const engine::BigDecimal& cost : UpgradeCosts())
        if (home && cost.sign() > 0 && cost <= home->pence) affordable = true;
    arrow->SetActive(affordable);
}

void OfficeBuilding::ShowVfx() {
    const float now = engine::Time::time();
    if (!upgradeVfx || now - vfxTime <= kVfxGap) return;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::GameObject* effect =
        pool ? pool->GetObj(*upgradeVfx, transform()) : engine::Instantiate(*upgradeVfx, gameObject());
    if (effect) effect->transform()->set_localPosition(engine::Vector3::zero());
    vfxTime = now;
}
