/*
 * Places the arrow each frame between the avatar and the goal and turns it toward the goal.
 * DoLookAt sets the goal and starts the arrow growing, LateUpdate follows the avatar until it is
 * close enough, and Hide clears the goal. During the tutorial the GuideManager's marker is
 * switched along with it.
 */
#include "UI/GuideArrow.h"

#include <cmath>

#include "Home/DollPlayerController.h"
#include "Managers/GuideManager.h"
#include "Managers/HomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

const engine::Color GuideArrow::kTint(1, 1, 1, 0.8f);

void GuideArrow::Start() {
    engine::GameObject* picture = gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
    if (auto* sprite = picture ? picture->GetComponent<engine::SpriteRenderer>() : nullptr) sprite->color = kTint;
}

void GuideArrow::DoLookAt(engine::Transform* to) {
    target = to;
    HomeManager* home = HomeManager::Instance();
    // The avatar is looked up once and kept; a follow target set beforehand is left alone.
    if (!follow && home && home->player) follow = home->player->transform();
    gameObject()->SetActive(to != nullptr);
    if (!to) return;
    // An earlier growth tween must stop first, or it would keep writing the scale reset here.
    engine::DOKill(transform());
    transform()->set_localScale(Vector3::zero());
    engine::DOScale(transform(), 1.f, kGrowSeconds);
    // The marker goes on before LateUpdate runs, because a goal already within reach makes that
    // call hide both again.
    if (GuideManager::IsGuide()) PlaceMarker(to);
    LateUpdate();
}

void GuideArrow::Hide() {
    target = nullptr;
    gameObject()->SetActive(false);
    if (GuideManager::IsGuide()) PlaceMarker(nullptr);
}

void GuideArrow::PlaceMarker(const engine::Transform* at) {
    const GuideManager* guide = GuideManager::Instance();
    engine::GameObject* marker = guide ? guide->pointArrow.get() : nullptr;
    if (!marker) return;
    marker->SetActive(at != nullptr);
    if (at) marker->transform()->set_position(at->position());
}

void GuideArrow::LateUpdate() {
    if (!target || !follow) {
        if (!target) Hide();
        return;
    }
    Vector3 from = follow->position();
    Vector3 toward = target->position() - from;
    // Height is dropped, so arrival is judged by distance along the ground.
    toward.y = 0;
    const float distance = toward.magnitude();
    if (distance < kArriveDistance) {
        Hide();
        return;
    }
    // The distance is at least kArriveDistance here, so it cannot be zero. An offset of (3, 4) in
    // x and z becomes (0.6, 0.8), placing the arrow at (1.32, 1.76) from the avatar with a yaw of
    // about 37 degrees.
    toward = toward / distance;
    const Vector3 at = from + toward * kLead;
    transform()->set_position(Vector3(at.x, kHeight, at.z));
    const float yaw = std::atan2(toward.x, toward.z) * 57.29578f;
    transform()->set_rotation(engine::Quaternion::Euler(0, yaw, 0));
}
