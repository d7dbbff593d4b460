/*
 * Each late frame eases the view size and, while isFree is set, moves the camera toward the
 * followed node. A shot clears isFree and takes the move lock, and a tween then owns the position
 * until WatchPlayer brings the camera back and BackFromShot restores both. All of these movements
 * build on delta and startY, which Awake records.
 */
#include "Controller/CameraHomeController.h"

#include <algorithm>
#include <utility>

#include "Home/DollPlayerController.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveManager.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

// A 900 by 2100 screen gives 2.333 * 4.8 = 11.2, while a square one takes the landscape size.
float CameraHomeController::StartSize(int screenWidth, int screenHeight) {
    if (screenHeight <= screenWidth) return kLandscapeSize;
    return static_cast<float>(screenHeight) / static_cast<float>(screenWidth) * kPortraitSizePerAspect;
}

void CameraHomeController::Awake() {
    cam = GetComponent<engine::Camera>();
    if (const HomeManager* home = HomeManager::Instance(); home && home->player) player = home->player->transform();
    const Vector3 position = transform()->position();
    if (player) delta = position - player->position();
    startY = position.y;
}

void CameraHomeController::Start() {
    isFree = true;
    originScale = targetScale = StartSize(engine::Screen::width(), engine::Screen::height());
    if (cam) cam->orthographicSize = originScale;
}

void CameraHomeController::LateUpdate() {
    const float frameTime = engine::Time::deltaTime();
    if (cam) cam->orthographicSize = engine::Mathf::MoveTowards(cam->orthographicSize, targetScale, scaleSpeed * frameTime);
    if (!isFree || !player) return;

    Vector3 position = FollowPosition();
    if (isDelay) {
        // At speed 2 and rate 1, a 0.02 second frame closes 4% of the remaining gap. The clamp
        // makes a very long frame land on the goal instead of passing it.
        const float t = engine::Mathf::Clamp01(FollowRate() * speed * frameTime);
        position = Vector3::Lerp(transform()->position(), position, t);
    }
    // Applied after the smoothing, so the position actually set obeys the rectangle.
    if (isLimit && LimitApplies()) {
        position.x = std::max(std::min(position.x, sizeMax.x), sizeMin.x);
        position.z = std::max(std::min(position.z, sizeMax.y), sizeMin.y);
    }
    transform()->set_position(position);
}

void CameraHomeController::WatchTarget(const engine::Transform& trans, float duration) {
    WatchPos(trans.position(), kWatchTargetOffset, duration);
}

void CameraHomeController::WatchPos(Vector3 vec, Vector3 deltaVec, float duration) {
    TakeMoveLock();
    // Stops LateUpdate from writing the position while the tween moves it.
    isFree = false;
    const engine::Transform* parent = transform()->parent();
    const Vector3 offset = parent ? parent->TransformVector(deltaVec) : deltaVec;
    MoveTo(Vector3(vec.x + delta.x, startY, vec.z + delta.z) + offset, duration, nullptr);
}

// The goal is read once, at the call, and following resumes only on arrival.
void CameraHomeController::WatchPlayer(float duration) {
    MoveTo(FollowPosition(), duration, [this] { BackFromShot(); });
}

void CameraHomeController::FocusBuilding(Vector3 station) {
    // LateUpdate eases the size even during a shot: from 8.5 to 7.225 at 4 units per second takes
    // about 0.32 seconds, within the half-second move.
    targetScale = originScale * kBuildingZoom;
    WatchPos(station, kBuildingShotOffset, kBuildingShotSeconds);
}

void CameraHomeController::ReleaseBuilding() {
    targetScale = originScale;
    WatchPlayer(kBuildingShotSeconds);
}

Vector3 CameraHomeController::FollowPosition() const {
    // Without a followed node, delta is subtracted here and added back below, so x and z stay
    // where they are.
    const Vector3 followed = player ? player->position() : transform()->position() - delta;
    return Vector3(followed.x + delta.x, startY, followed.z + delta.z);
}

// At home the rectangle is lifted while the guide runs; in battle it holds only during the fight,
// and an empty link counts as no fight.
bool CameraHomeController::LimitApplies() const {
    if (HomeManager::Instance()) return !SaveManager::IsGuideRunning();
    return links.battleFighting && links.battleFighting();
}

// Dereferences player, so callers must check it first, as LateUpdate does.
float CameraHomeController::FollowRate() const {
    if (!HomeManager::Instance() || !links.speedRateOf) return 1;
    return links.speedRateOf(*player);
}

void CameraHomeController::TakeMoveLock() {
    if (HomeManager* home = HomeManager::Instance()) {
        home->AddMoveLock();
    } else if (links.setBattleMoveLock) {
        links.setBattleMoveLock(true);
    }
}

void CameraHomeController::BackFromShot() {
    // Set before DoCallBack, so a step that starts another shot there can switch following off
    // again.
    isFree = true;
    if (HomeManager* home = HomeManager::Instance()) {
        if (!(links.screenHoldsMoveLock && links.screenHoldsMoveLock())) home->RemoveMoveLock();
        home->DoCallBack();
    } else if (links.setBattleMoveLock) {
        links.setBattleMoveLock(false);
    }
}

void CameraHomeController::MoveTo(Vector3 end, float duration, std::function<void()> arrived) {
    // Ends the previous move first, so two tweens never pull the camera at once.
    seq.Kill();
    // Unscaled, so a shot keeps its pace at any game speed, a paused game included; targeted at
    // this component so it ends quietly with the camera.
    seq = engine::DOTween::Sequence().Append(engine::DOMove(transform(), end, duration)).SetUpdate(true).SetTarget(this);
    if (arrived) seq.AppendCallback(std::move(arrived));
}
