/*
 * Creates a fixed set of flakes once in Start and moves the same ones each frame in Update, so
 * nothing is created or destroyed while it snows. Each flake keeps its own speed and phase, while
 * the clock that drives the sway is shared.
 */
#include "UI/SnowFall.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace ui = engine::ui;
using engine::Vector2;
using engine::Vector3;

namespace {

const engine::Color kFlakeColor(1, 1, 1, 0.85f);
constexpr float kMinSize = 6;
constexpr float kMaxSize = 14;
constexpr float kMinFall = 60;
constexpr float kMaxFall = 150;
constexpr float kSwayWidth = 18;
constexpr float kSwayRate = 1.3f;

}  // namespace

ui::Widget SnowFall::Layout(std::string name) {
    return ui::Panel(std::move(name)).Anchor(ui::Stretch).Size(0, 0).Raycast(false).Active(false).With<SnowFall>();
}

Vector2 SnowFall::Area() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    return rect ? Vector2(rect->rect().width, rect->rect().height) : Vector2(0, 0);
}

void SnowFall::Start() {
    const Vector2 area = Area();
    flakes_.reserve(kFlakes);
    for (int i = 0; i < kFlakes; ++i) {
        engine::GameObject* flake = engine::GameObject::Create("flake", gameObject());
        auto* rect = flake->AddComponent<engine::RectTransform>();
        const float size = engine::Random::Range(kMinSize, kMaxSize);
        rect->set_sizeDelta(Vector2(size, size));
        // Spread over the whole area, so the first frame already shows full snowfall.
        rect->set_anchoredPosition(Vector2(engine::Random::Range(-area.x / 2, area.x / 2),
                                           engine::Random::Range(-area.y / 2, area.y / 2)));
        auto* image = flake->AddComponent<engine::Image>();
        image->color = kFlakeColor;
        image->raycastTarget = false;
        flakes_.push_back({rect, engine::Random::Range(kMinFall, kMaxFall), engine::Random::Range(0.f, 6.2832f)});
    }
}

void SnowFall::Update() {
    const float dt = engine::Time::deltaTime();
    time_ += dt;
    const Vector2 area = Area();
    const float margin = kMaxSize;
    for (Flake& flake : flakes_) {
        if (!flake.rect) continue;
        Vector2 at = flake.rect->anchoredPosition();
        at.y -= flake.fallSpeed * dt;
        // This is the slope of 18 * sin(1.3 * t + phase), so a flake swings about 18 units around
        // its column and does not wander off. Its sideways speed peaks at 18 * 1.3 = 23.4.
        at.x += kSwayWidth * kSwayRate * std::cos(time_ * kSwayRate + flake.swayPhase) * dt;
        // With a height of 1000, a flake below -514 is lifted by 1028 to just under 514, out of
        // sight above the top.
        if (at.y < -area.y / 2 - margin) at.y += area.y + 2 * margin;
        flake.rect->set_anchoredPosition(at);
    }
}
