/*
 * Animates a round hole by stepping `radius` each frame and writing it to the material. `state`
 * doubles as the sign of the step, so kHeld stops the motion without a separate branch. OnEnable
 * starts the closing run, and a later call to Close is what leads to the opening run and the
 * deactivation.
 */
#include "UI/CircleLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/tween/DOTween.h"

void CircleLayer::OnEnable() {
    state = kClosing;
    radius = kOpenRadius;
    timeSprite = 0;
    ApplyRadius();
    ShowFigure(false);
}

void CircleLayer::Update() {
    // The clamp makes the ends exact, so the comparisons below are met. When closing, frame 16
    // gives 530 and frame 17 gives 485, which brings up the figure.
    radius = engine::Mathf::Clamp(radius + static_cast<float>(state * speed), 0.f, kOpenRadius);
    ApplyRadius();
    if (state == kOpening) {
        if (radius >= kOpenRadius) gameObject()->SetActive(false);
        else if (radius >= kFigureRadius) ShowFigure(false);
    } else if (state == kClosing) {
        if (radius <= kFigureRadius) ShowFigure(true);
    }

    // The picture timer runs in every state, including while the hole is held shut.
    timeSprite += engine::Time::deltaTime();
    if (timeSprite > kPictureSeconds) {
        ShowNextPicture(images, stage);
        timeSprite = 0;
        if (txtLoading) txtLoading->set_text(LoadingLabel(stage));
    }
}

void CircleLayer::Close() {
    state = kHeld;
    // The next Update writes this radius to the material.
    radius = 0;
    ShowFigure(true);
    engine::DOTween::DelayedCall(kHoldSeconds, [this] {
        state = kOpening;
        ApplyRadius();
    }).SetTarget(this);
}

void CircleLayer::ApplyRadius() {
    if (image && image->material) image->material->SetFloat(kRadiusProperty, radius);
}

void CircleLayer::ShowFigure(bool shown) {
    if (figureNode) figureNode->SetActive(shown);
}
