/*
 * Sorts an avatar's step into the trigger into three outcomes: the no-ads offer, a diamond reward
 * that restarts the merchant's countdown, or nothing while no gift is ready.
 */
#include "Home/MerchantTrigger.h"

#include "Home/GemMerchant.h"
#include "Home/Worker.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void MerchantTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->tag() != "Player") return;
    // The tag is read from the collider's own object but the Worker is searched for through its
    // parents, so the collider may sit on a child of the avatar.
    const Worker* worker = other->gameObject()->GetComponentInParent<Worker>();
    if (!worker || !worker->IsPlayer()) return;
    HomeManager* home = HomeManager::Instance();
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (!home || !router) return;
    if (!home->isNoAd) {
        router->OpenNoAdLayer();
        return;
    }
    if (!merchant || !merchant->isReady) return;
    rewardList.clear();
    rewardList.push_back(PropMeta{PropType::Diamond, 0, 0, engine::BigDecimal(kGiftDiamonds)});
    router->OpenRewardLayer(rewardList);
    home->timeMerchant = GemMerchant::kGiftSeconds;
    merchant->UnReady();
}

void MerchantTrigger::OnDestroy() { rewardList.clear(); }
