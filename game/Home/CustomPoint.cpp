/*
 * Places two bubbles on the world canvas above the landing point and lets the avatar's trigger
 * contacts show or hide the second one. No countdown is stored here: the repeating tick and the
 * trigger handlers read the order manager each time, so the text follows its clock.
 */
#include "Home/CustomPoint.h"

#include "Home/DollPlayerController.h"
#include "Home/TimeBubble.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Tools/Utils.h"
#include "UI/WorldWidget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

namespace {

bool Counting() {
    const OrderManager* orders = OrderManager::Instance();
    return orders && orders->customState == OrderManager::kCounting;
}

}  // namespace

bool CustomPoint::IsAvatar(const engine::Collider* other) {
    return other && other->gameObject()->tag() == "Player" &&
           other->gameObject()->GetComponentInParent<DollPlayerController>() != nullptr;
}

// Gives null when no bubble was made or it has no child, so callers must test the result.
engine::Image* CustomPoint::Fill() const {
    if (!bubble || bubble->childCount() == 0) return nullptr;
    return bubble->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void CustomPoint::Awake() {
    if (bubbleTemplate)
        if (engine::GameObject* made = MakeOnWorldCanvas(*bubbleTemplate, transform()->position() + kBubbleOffset))
            bubble = made->transform();
    // Placed relative to the first bubble, so that one must exist already; the offsets add up to
    // 2.9 above the point.
    if (timeBubbleTemplate && bubble)
        if (engine::GameObject* made = MakeOnWorldCanvas(*timeBubbleTemplate, bubble->position() + kTimeOffset))
            timeBubble = made->GetComponent<TimeBubble>();
}

void CustomPoint::OnEnable() { InvokeRepeating("UpdateTime", &CustomPoint::UpdateTime, 0.f, 1.f); }

void CustomPoint::OnDisable() { CancelInvoke("UpdateTime"); }

void CustomPoint::UpdateTime() {
    const OrderManager* orders = OrderManager::Instance();
    if (!orders || !timeBubble || !timeBubble->isShow) return;
    timeBubble->UpdateTime(Utils::GetTimeStr(orders->GetCustomTimeMax() - orders->customTime, 2, 0));
}

void CustomPoint::OnTriggerEnter(engine::Collider* other) {
    if (!IsAvatar(other)) return;
    // Set before the countdown test, so the avatar's presence is recorded in every order state.
    isTrigger = true;
    if (!Counting()) return;
    if (timeBubble) timeBubble->Show();
    // Fills in the text at once; otherwise it could stay stale until the next one-second tick.
    UpdateTime();
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenCustomerLayer();
}

void CustomPoint::OnTriggerExit(engine::Collider* other) {
    if (!IsAvatar(other)) return;
    isTrigger = false;
    if (Counting() && timeBubble) timeBubble->Hide();
}
