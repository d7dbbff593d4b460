/*
 * Describes five templates as functions that furnish an empty root object, and wraps each in a
 * static prefab that is made on the first request and handed out by reference after that. The
 * bursts stack one-shot particle balls and leave their return to the recycling component on the
 * root. The ground warnings share one flat picture, and the component added beside it belongs to
 * the root, not to the picture. The beam is a plain box.
 */
#include "Scenes/BattleEffects.h"

#include <string>

#include "Battle/RangeArrow.h"
#include "Battle/RangeRing.h"
#include "Scenes/StationParts.h"
#include "Tools/Colour.h"
#include "Tools/ParticleAutoRecycle.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"

namespace {

constexpr float kBurstSeconds = 0.6f;
constexpr float kDropShare = 0.2f;  // a drop's size against its ball's

// The ball's diameter sets the rest: at 1.2 the drops are 0.24 across and start within a radius of
// 0.6.
void AddBurst(engine::GameObject* parent, const std::string& name, const char* hex, float diameter, int count, float speed) {
    engine::GameObject* part = station_parts::Child(name, parent, engine::Vector3(0, 0.6f, 0));
    station_parts::AddLook(part, engine::ShapeKind::Sphere, engine::Vector3(diameter, diameter, diameter), Colour::HexToColor(hex));
    auto* burst = part->AddComponent<engine::ParticleSystem>();
    burst->main.loop = false;
    burst->main.duration = kBurstSeconds;
    burst->main.startLifetime = kBurstSeconds;
    burst->main.startSpeed = speed;
    burst->main.startColor = Colour::HexToColor(hex);
    // Small drops thrown every way from the ball, so it reads as a burst rather than one streak.
    burst->main.startSize = diameter * kDropShare;
    burst->shape.enabled = true;
    burst->shape.radius = diameter * 0.5f;
    // With no steady rate, the single burst at time 0 is the whole output, so the count is the
    // exact number of drops.
    burst->emission.rateOverTime = 0;
    burst->emission.bursts.push_back(engine::ParticleSystem::Burst{0, count});
}

// The order of these calls fixes the child indices: Splash is 0, Drops 1 and Core 2. A new part
// belongs after them.
void BuildDie(engine::GameObject& root) {
    AddBurst(&root, "Splash", "#FFFFFF", 1.2f, 16, 4);
    AddBurst(&root, "Drops", "#FFFFFF", 0.6f, 10, 6);
    AddBurst(&root, "Core", "#FFFFFF", 0.8f, 6, 2);
    root.AddComponent<ParticleAutoRecycle>();
}

void BuildCrit(engine::GameObject& root) {
    AddBurst(&root, "Flash", "#FFD800", 0.9f, 8, 3);
    root.AddComponent<ParticleAutoRecycle>();
}

constexpr float kRingDiameter = 2.f;
constexpr float kArrowWidth = 2.4f;  // picture units: four to the metre
constexpr float kArrowScale = 1.f / RangeArrow::kUnitsPerMetre;

// The picture lies flat on the ground, its +y along the owner's facing.
engine::SpriteRenderer* AddPicture(engine::GameObject& root, engine::SpriteForm form, engine::Vector2 size) {
    // The small lift keeps the picture from lying in the same plane as ground at height 0.
    engine::GameObject* picture = station_parts::Child("Sprite", &root, engine::Vector3(0, 0.02f, 0));
    picture->transform()->set_localRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite->form = form;
    sprite->size = size;
    return sprite;
}

void BuildRange(engine::GameObject& root) {
    AddPicture(root, engine::SpriteForm::Ring, engine::Vector2(kRingDiameter, kRingDiameter))->color = Colour::HexToColor("#FF3B30");
    root.AddComponent<RangeRing>();
}

void BuildRangeArrow(engine::GameObject& root) {
    // The length starts at 0, so the arrow has no area until its size is set. At four units to the
    // metre the width comes to 0.6 metres.
    engine::SpriteRenderer* sprite = AddPicture(root, engine::SpriteForm::Arrow, engine::Vector2(kArrowWidth, 0));
    sprite->transform()->set_localScale(engine::Vector3::one() * kArrowScale);
    root.AddComponent<RangeArrow>();
}

}  // namespace

namespace BattleEffects {

const engine::Prefab& Range() {
    static const engine::Prefab prefab("Range", BuildRange);
    return prefab;
}

// Inside this namespace the name means this function and hides the component class, so code that
// adds the component has to stand outside it, as the builder does.
const engine::Prefab& RangeArrow() {
    static const engine::Prefab prefab("RangeArrow", BuildRangeArrow);
    return prefab;
}

const engine::Prefab& Die() {
    static const engine::Prefab prefab("Die", BuildDie);
    return prefab;
}

const engine::Prefab& Crit() {
    static const engine::Prefab prefab("Crit", BuildCrit);
    return prefab;
}

const engine::Prefab& Beam() {
    static const engine::Prefab beam("HeroBeam", [](engine::GameObject& root) {
        station_parts::AddLook(&root, engine::ShapeKind::Box, engine::Vector3(0.12f, 0.12f, 0.9f),
                               Colour::HexToColor("#FFE27A"));
    });
    return beam;
}

}  // namespace BattleEffects
