/*
 * Moves the cloud images between their scene positions and the cover positions, each cloud
 * starting a little after its neighbour. Awake must run first, since it fills both the cloud list
 * and the positions DoOpen returns to.
 */
#include "UI/CloudLayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

void CloudLayer::Awake() {
    clouds.clear();
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true)) clouds.emplace_back(image);
    for (int i = 0; i < MovableCount(); ++i) originPos[i] = clouds[i]->transform()->localPosition();
}

// Images beyond the 14 positions stay still, and fewer images shorten the loops.
int CloudLayer::MovableCount() const { return std::min(static_cast<int>(clouds.size()), kCloudCount); }

void CloudLayer::DoClose() {
    for (int i = 0; i < MovableCount(); ++i) {
        if (!clouds[i]) continue;
        // Cloud 13 starts after 0.325 s and lands at 0.825 s.
        engine::DOLocalMove(clouds[i]->transform(), CoverPosition(i), kMoveSeconds).SetDelay(kStagger * i);
    }
}

void CloudLayer::DoOpen() {
    for (int i = 0; i < MovableCount(); ++i) {
        if (!clouds[i]) continue;
        engine::Transform* cloud = clouds[i]->transform();
        cloud->set_localPosition(CoverPosition(i));
        engine::DOLocalMove(cloud, originPos[i], kMoveSeconds).SetDelay(kOpenLastDelay - kStagger * i);
    }
    engine::DOTween::DelayedCall(kOpenSeconds, [this] { gameObject()->SetActive(false); }).SetTarget(this);
}
