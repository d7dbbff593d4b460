#include "Scenes/BattleEffects.h"

#include <string>

#include "Scenes/StationParts.h"
#include "Tools/Colour.h"
#include "Tools/ParticleAutoRecycle.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"

namespace {

constexpr float kBurstSeconds = 0.6f;

void AddBurst(engine::GameObject* parent, const std::string& name, const char* hex, float diameter, int count, float speed) {
    engine::GameObject* part = station_parts::Child(name, parent, engine::Vector3(0, 0.6f, 0));
    station_parts::AddLook(part, engine::ShapeKind::Sphere, engine::Vector3(diameter, diameter, diameter), Colour::HexToColor(hex));
    auto* burst = part->AddComponent<engine::ParticleSystem>();
    burst->main.loop = false;
    burst->main.duration = kBurstSeconds;
    burst->main.startLifetime = kBurstSeconds;
    burst->main.startSpeed = speed;
    burst->main.startColor = Colour::HexToColor(hex);
    burst->emission.rateOverTime = 0;
    burst->emission.bursts.push_back(engine::ParticleSystem::Burst{0, count});
}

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

}  // namespace

namespace BattleEffects {

const engine::Prefab& Die() {
    static const engine::Prefab prefab("Die", BuildDie);
    return prefab;
}

const engine::Prefab& Crit() {
    static const engine::Prefab prefab("Crit", BuildCrit);
    return prefab;
}

}  // namespace BattleEffects
