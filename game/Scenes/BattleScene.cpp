#include "Battle/CharacterControl.h"
#include "Battle/GameManager.h"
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

namespace {

// Where the hero stands when the battle opens: at the gate, facing the pedestal.
constexpr float kHeroStartZ = -10.f;

// Until the hero comes with its controller, a unit that stands at the gate and counts as the hero.
CharacterControl* BuildHeroStandIn() {
    engine::GameObject* object = engine::GameObject::Create("Player");
    object->set_tag("Player");
    object->transform()->set_position(engine::Vector3(0, 0, kHeroStartZ));
    station_parts::AddLook(object, engine::ShapeKind::Capsule, engine::Vector3(0.8f, 1.6f, 0.8f),
                           Colour::HexToColor("#3A8FE0"), engine::Vector3(0, 0.8f, 0));
    auto* hero = object->AddComponent<CharacterControl>();
    hero->hpMax = hero->hp = 1;
    return hero;
}

}  // namespace

// Both battle scenes: the four-seasons arena of the island stages and the deck of the challenges.
void BuildBattleScene(engine::Scene& scene) {
    const bool isChallenge = scene.name() == SceneNames::battleDeck;
    BuildMainCamera(engine::Color::FromRGBA32(0x3A, 0x2A, 0x22));
    BuildKeptManagers();
    auto* game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    game->player = BuildHeroStandIn();
    BattleArena::Build(!isChallenge);
    BattleHud::BuildHud();
    BattleHud::BuildRouter(isChallenge);
}
