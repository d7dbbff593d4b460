/*
 * Assembles a battle scene from its parts, in an order set by what each needs from the one before.
 * The camera exists before it is told to follow, the HUD comes before the hero because it supplies
 * the joystick, and the hero's transform then goes to the camera and the lighting. The scene's
 * name decides between a stage and a challenge, and that one flag reaches both the arena and the
 * screen router.
 */
#include "Battle/GameManager.h"
#include "Controller/CameraHomeController.h"
#include "Battle/BuffController.h"
#include "Battle/ClothController.h"
#include "Battle/EquipController.h"
#include "Battle/GunnerController.h"
#include "Battle/PlayerController.h"
#include "Battle/WeaponController.h"
#include "UI/Joystick.h"
#include "Scenes/BattleArena.h"
#include "Scenes/BattleEffects.h"
#include "Scenes/BattleHud.h"
#include "Scenes/BuffPrefab.h"
#include "Scenes/HealthPrefab.h"
#include "Battle/HealthBar.h"
#include "Scenes/SceneBuilders.h"
#include "Scenes/SceneLighting.h"
#include "Scenes/SceneNames.h"
#include "Scenes/ScenePieces.h"
#include "Scenes/StationParts.h"
#include "Scenes/WeaponPrefab.h"
#include "Tools/Colour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Shape.h"
#include "engine/render/Camera.h"

namespace {

// The hero enters at the south gate and walks north through it to the pedestal.
constexpr float kHeroStartZ = -10.8f;
// The camera looks down on the hero from the south; it follows the hero at this offset.
const engine::Vector3 kCameraFromHero(0, 42, -25);
// While the fight runs the camera stays where the arena fills the portrait screen.
const engine::Vector2 kCameraMin(-8, -28);
// The second component bounds the camera's z, not its height: the camera flies at about 42, far
// outside -28 to -22.
const engine::Vector2 kCameraMax(8, -22);

// Without a camera this returns quietly and nothing follows the hero, so the main camera has to be
// built first.
void FollowHero(engine::Transform& hero) {
    engine::Camera* camera = engine::FindObjectOfType<engine::Camera>();
    if (!camera) return;
    camera->orthographic = true;
    // From the hero's start at z -10.8 this puts the camera at z -35.8, south of the fight's
    // bounds.
    camera->transform()->set_position(hero.position() + kCameraFromHero);
    // The view direction depends on the position just set, so the order matters. The offset of 42
    // up and 25 back gives a pitch of about 59 degrees downward.
    camera->transform()->LookAt(hero.position());
    auto* follow = camera->gameObject()->AddComponent<CameraHomeController>();
    follow->player = &hero;
    follow->sizeMin = kCameraMin;
    follow->sizeMax = kCameraMax;
    // The links look the game manager up at each call instead of keeping a pointer. With no
    // manager the answer is "not fighting".
    follow->links.battleFighting = [] {
        const GameManager* game = GameManager::Instance();
        return game && game->state == BattleState::Fighting;
    };
    // A lock request made while there is no manager is dropped, not remembered.
    follow->links.setBattleMoveLock = [](bool locked) {
        if (GameManager* game = GameManager::Instance()) game->moveLock = locked;
    };
}

constexpr float kSlotRadius = 1.6f;
constexpr float kSlotHeight = 1.4f;
constexpr float kSlotStep = 360.f / WeaponController::kSlots;  // marker 0 in front, 12 behind
const engine::Vector3 kRestPoint(0, 0, -0.7f);

// The controller is built once and shared by later heroes. IsMove alone drives the change between
// the two looping states.
std::shared_ptr<const engine::AnimatorController> HeroAnimation() {
    static const auto controller = engine::AnimatorController::Builder()
                                       .Bool("IsMove").Bool("IsAttack")
                                       .State("Stand", 1.f).Loop()
                                       .State("Move", 0.8f).Loop()
                                       .Transition("Stand", "Move").If("IsMove")
                                       .Transition("Move", "Stand").IfNot("IsMove")
                                       .Build();
    return controller;
}

// The model sits under a holder and wakes when the hero's start sequence ends; the muzzle is
// its "Fire/Gun". The slot markers ring the hero; the weapons hang from the rest point.
engine::Transform* BuildHero(Joystick* joystick) {
    engine::GameObject* object = engine::GameObject::Create("Player");
    object->set_tag("Player");
    object->transform()->set_position(engine::Vector3(0, 0, kHeroStartZ));
    engine::GameObject* holder = engine::GameObject::Create("Holder", object);
    engine::GameObject* model = engine::GameObject::Create("Model", holder);
    station_parts::AddLook(model, engine::ShapeKind::Capsule, engine::Vector3(0.8f, 1.6f, 0.8f),
                           Colour::HexToColor("#3A8FE0"), engine::Vector3(0, 0.8f, 0));
    model->AddComponent<engine::Animator>()->set_controller(HeroAnimation());
    // The muzzle is 0.5 ahead of the model's axis, just outside the capsule's radius of 0.4. Being
    // a child of the model, it is inactive until the model wakes.
    engine::GameObject* gun = engine::GameObject::Create("Gun", engine::GameObject::Create("Fire", model));
    gun->transform()->set_localPosition(engine::Vector3(0, 1.f, 0.5f));
    model->SetActive(false);

    engine::GameObject* ringHolder = engine::GameObject::Create("RangeRing", object);
    // The disc has a radius of 1, so scaling it evenly by a range gives a circle of that range.
    // The holder is what is switched off, so the disc itself stays active and needs its holder
    // woken to be seen.
    engine::GameObject* ring = engine::GameObject::Create("Ring", ringHolder);
    station_parts::AddLook(ring, engine::ShapeKind::Disc, engine::Vector3(2.f, 0, 2.f), Colour::HexToColor("#7AC8FF"),
                           engine::Vector3(0, 0.02f, 0));
    ringHolder->SetActive(false);

    engine::GameObject* slots = engine::GameObject::Create("WeaponPoint", object);
    for (int i = 0; i < WeaponController::kSlots; ++i) {
        // Turns a forward vector of length 1.6 about the vertical axis, and the height is put in
        // afterwards. A marker at 90 degrees lands at (1.6, 1.4, 0). The step is a full turn
        // divided by the slot count, so a changed count still closes the ring.
        const engine::Vector3 at = engine::Quaternion::Euler(0, kSlotStep * static_cast<float>(i), 0) *
                                   engine::Vector3(0, 0, kSlotRadius);
        engine::GameObject::Create("Slot" + std::to_string(i), slots)->transform()->set_localPosition(
            engine::Vector3(at.x, kSlotHeight, at.z));
    }
    engine::GameObject* rest = engine::GameObject::Create("RestPoint", object);
    rest->transform()->set_localPosition(kRestPoint);

    auto* body = object->AddComponent<engine::CharacterController>();
    // Half the height of 1.6, so the body's foot is at the object's origin and the body matches
    // the capsule that is drawn.
    body->center = engine::Vector3(0, 0.8f, 0);
    body->radius = 0.4f;
    body->height = 1.6f;
    object->AddComponent<BuffController>()->buffTemplates = BuffPrefab::All();
    object->AddComponent<ClothController>();
    object->AddComponent<EquipController>();
    auto* gunner = object->AddComponent<GunnerController>();
    gunner->lazer = &BattleEffects::Beam();
    auto* rack = object->AddComponent<WeaponController>();
    rack->weaponPoint = slots->transform();
    rack->restPoint = rest->transform();
    rack->weaponTemplates = WeaponPrefab::All();
    auto* hero = object->AddComponent<PlayerController>();
    hero->joystick = joystick;
    // Takes the disc, not its holder, so resizing the range leaves the holder's own scale alone.
    hero->rangeCircle = ring->transform();
    object->AddComponent<HealthBar>()->healthUITemplate = &HealthPrefab::Bar();
    return object->transform();
}

}  // namespace

// Both battle scenes: the four-seasons arena of the island stages and the deck of the challenges.
void BuildBattleScene(engine::Scene& scene) {
    // Any scene name other than the deck's is built as a stage, with pedestal and gates.
    const bool isChallenge = scene.name() == SceneNames::battleDeck;
    BuildMainCamera(engine::Color::FromRGBA32(0x3A, 0x2A, 0x22));
    BuildKeptManagers();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    BattleArena::Build(!isChallenge);
    BattleArena::BuildPreview();
    HealthPrefab::BuildNumbers();
    const BattleHud::Hud hud = BattleHud::BuildHud();
    engine::Transform* hero = BuildHero(hud.joystick);
    FollowHero(*hero);
    SceneLighting::Build(hero, SceneLighting::BattlePreset());
    BattleHud::BuildRouter(isChallenge);
}
