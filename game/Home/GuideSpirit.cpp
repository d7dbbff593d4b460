/*
 * Keeps the spirit turned to the avatar and reacts when it comes within reach. Start records the
 * player and the resting height that Update measures against. ShowBuble borrows a bubble from the
 * pool, and reaching the spirit gives it back.
 */
#include "Home/GuideSpirit.h"

#include "Home/DollPlayerController.h"
#include "Managers/BuildManager.h"
#include "Managers/GuideManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/TaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

using engine::Vector3;

const Vector3 GuideSpirit::kBubleOffset(0.3f, 2, 0);

void GuideSpirit::Start() {
    if (const HomeManager* home = HomeManager::Instance()) player = home->player;
    originPos = transform()->position();
}

void GuideSpirit::Update() {
    if (state != -1 || !player) return;
    const Vector3 avatar = player->transform()->position();
    Vector3 at = transform()->position();
    // Removes the height difference from the reach test: resting at 1 with the avatar at 3, the
    // compared point rises by 2 to 3.
    at.y += avatar.y - originPos.y;
    if (Vector3::Distance(avatar, at) < kReach) {
        // The tutorial step comes first; the visit task is checked only outside it.
        if (GuideManager::AtStep(GuideStep::GoToRobot)) {
            if (GuideManager* guide = GuideManager::Instance()) guide->DoGuide();
        } else if (TaskManager* tasks = TaskManager::Instance(); tasks && tasks->CheckTask(kVisitTaskType, 1)) {
            if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenDialogLayer(kRewardDialog, transform());
        }
        HideBuble();
    }
    // Looking at the resting height keeps the spirit from tilting towards a higher or lower
    // avatar.
    transform()->LookAt(Vector3(avatar.x, originPos.y, avatar.z));
}

void GuideSpirit::ShowBuble() {
    const BuildManager* build = BuildManager::Instance();
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    // A bubble already held is reused and only moved.
    if (!buble && pool && build && build->worldCanvas && bublePrefab)
        buble = pool->GetObj(*bublePrefab, build->worldCanvas->transform());
    if (buble) buble->transform()->set_position(transform()->position() + kBubleOffset);
    if (circle) circle->SetActive(true);
}

void GuideSpirit::HideBuble() {
    if (buble) {
        if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->RecycleObj(buble.get());
        // Cleared so that the next ShowBuble takes a bubble from the pool again.
        buble = nullptr;
    }
    if (circle) circle->SetActive(false);
}
