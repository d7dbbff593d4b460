#include "Battle/GameManager.h"
#include "Battle/HeroStandIn.h"
#include "UI/Joystick.h"
#include "Scenes/BattleArena.h"
#include "Scenes/BattleHud.h"
#include "Scenes/SceneBuilders.h"
#include "Scenes/SceneNames.h"
#include "Scenes/ScenePieces.h"
#include "Scenes/StationParts.h"
#include "Tools/Colour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace {

// The hero enters at the south gate and walks north through it to the pedestal.
constexpr float kHeroStartZ = -10.8f;
// High enough that the whole arena fits the portrait screen.
const engine::Vector3 kCameraPosition(0, 42, -26);
const engine::Vector3 kCameraTarget(0, 0, -1);

void AimCamera() {
    engine::Camera* camera = engine::FindObjectOfType<engine::Camera>();
    if (!camera) return;
    camera->transform()->set_position(kCameraPosition);
    camera->transform()->LookAt(kCameraTarget);
}

void BuildHero(Joystick* joystick) {
    engine::GameObject* object = engine::GameObject::Create("Player");
    object->set_tag("Player");
    object->transform()->set_position(engine::Vector3(0, 0, kHeroStartZ));
    station_parts::AddLook(object, engine::ShapeKind::Capsule, engine::Vector3(0.8f, 1.6f, 0.8f),
                           Colour::HexToColor("#3A8FE0"), engine::Vector3(0, 0.8f, 0));
    auto* body = object->AddComponent<engine::CapsuleCollider>();
    body->center = engine::Vector3(0, 0.8f, 0);
    object->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* hero = object->AddComponent<HeroStandIn>();
    hero->hpMax = hero->hp = 1;
    hero->joystick = joystick;
}

}  // namespace

// Both battle scenes: the four-seasons arena of the island stages and the deck of the challenges.
void BuildBattleScene(engine::Scene& scene) {
    const bool isChallenge = scene.name() == SceneNames::battleDeck;
    BuildMainCamera(engine::Color::FromRGBA32(0x3A, 0x2A, 0x22));
    AimCamera();
    BuildKeptManagers();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    BattleArena::Build(!isChallenge);
    const BattleHud::Hud hud = BattleHud::BuildHud();
    BuildHero(hud.joystick);
    BattleHud::BuildRouter(isChallenge);
}
