#include "UI/GuideArrow.h"

#include <cmath>

#include "Managers/HomeManager.h"
#include "Home/DollPlayerController.h"
#include "engine/core/GameObject.h"

using engine::Vector3;

void GuideArrow::DoLookAt(engine::Transform* to) {
    target = to;
    HomeManager* home = HomeManager::Instance();
    if (!follow && home && home->player) follow = home->player->transform();
    gameObject()->SetActive(to != nullptr);
    if (to) LateUpdate();
}

void GuideArrow::Hide() {
    target = nullptr;
    gameObject()->SetActive(false);
}

void GuideArrow::LateUpdate() {
    if (!target || !follow) {
        if (!target) gameObject()->SetActive(false);
        return;
    }
    Vector3 from = follow->position();
    Vector3 toward = target->position() - from;
    toward.y = 0;
    const float distance = toward.magnitude();
    if (distance < kArriveDistance) {
        Hide();
        return;
    }
    toward = toward / distance;
    transform()->set_position(from + toward * kLead);
    const float yaw = std::atan2(toward.x, toward.z) * 57.29578f;
    transform()->set_rotation(engine::Quaternion::Euler(0, yaw, 0));
}
