/*
 * Scrolls a rectangle up in local coordinates and wraps it by its own height plus the screen's.
 */
#include "Tools/ExhibitionGridUI.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

void ExhibitionGridUI::Start() {
    speed = engine::Random::Range(kMinSpeed, kMaxSpeed);
    if (auto* rect = GetComponent<engine::RectTransform>()) height = rect->rect().height;
}

void ExhibitionGridUI::Update() {
    const float screenHeight = static_cast<float>(engine::Screen::height());
    engine::Vector3 position = transform()->localPosition();
    position.y += speed * engine::Time::deltaTime();
    // With height 400 and a screen of 1000, passing 1200 takes off 1400 and lands just above -200,
    // overshoot kept.
    if (position.y > height / 2 + screenHeight) position.y -= height + screenHeight;
    transform()->set_localPosition(position);
}
