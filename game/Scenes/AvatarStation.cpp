/*
 * Assembles the avatar in code: the root holds movement, navigation, footsteps and the gun, and a
 * Body child holds the model with its animator, Doll, harvesting blade, bag and face. BuildAvatar
 * opens a creation scope before anything else, so components wake after the references between
 * them are set. The player controller is added last because it takes objects built earlier, one of
 * them found by its path. The coin template is separate and is built on first request.
 */
#include "Scenes/AvatarStation.h"

#include <memory>

#include "Battle/GunnerController.h"
#include "Home/Doll.h"
#include "Home/DollPlayerController.h"
#include "Home/Harvester.h"
#include "Scenes/BattleEffects.h"
#include "Scenes/GainsPrefab.h"
#include "Scenes/StationParts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/TrailRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;

namespace {

using namespace station_parts;

// The visible capsule and the CharacterController both take their size from kHeight and kRadius,
// and the face and muzzle are placed by them, so a change here keeps them matched.
constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.4f;
constexpr float kHarvestReach = 1.1f;
const Color kBodyColour = Color::FromRGBA32(0x3E, 0x8E, 0xDE);
const Color kFaceColour = Color::FromRGBA32(0xF5, 0xD0, 0xA9);
const Color kMaxColour = Color::FromRGBA32(0xE8, 0x3A, 0x3A);
const Color kCoinColour = Color::FromRGBA32(0xF2, 0xC1, 0x4E);

// Walking puffs dust twice a stride; the bools are the ones the avatar and the carrier set.
std::shared_ptr<const engine::AnimatorController> AvatarAnimation() {
    // Only IsMove drives a transition. The other three bools are declared as parameters but leave
    // the state as it is.
    return engine::AnimatorController::Builder()
        .Bool("IsMove")
        .Bool("IsBattle")
        .Bool("IsVehicle")
        .Bool("IsGather")
        .State("Idle", 1.f).Loop()
        .State("Walk", 0.6f).Loop().Event(0.25f, "Smoke").Event(0.75f, "Smoke")
        .Transition("Idle", "Walk").If("IsMove")
        .Transition("Walk", "Idle").IfNot("IsMove")
        .Build();
}

// A short burst shown once each time it is switched on; it switches itself off when done.
GameObject* Effect(const char* name, GameObject* parent, Color color, float diameter) {
    // Raised by 0.05 so that the flat disc does not coincide with the ground at the parent's feet.
    GameObject* effect = Child(name, parent, Vector3(0, 0.05f, 0));
    AddLook(effect, ShapeKind::Disc, Vector3(diameter, 0, diameter), color);
    auto* burst = effect->AddComponent<engine::ParticleSystem>();
    burst->main.loop = false;
    burst->main.duration = 0.5f;
    burst->main.startLifetime = 0.5f;
    burst->main.stopAction = engine::ParticleSystemStopAction::Disable;
    // There is no steady emission: the burst at time 0 releases 12 particles and nothing follows.
    // They live 0.5 s, as long as the system's duration.
    burst->emission.rateOverTime = 0;
    burst->emission.bursts.push_back(engine::ParticleSystem::Burst{0, 12});
    // Starts inactive, so the burst waits until something activates the object.
    effect->SetActive(false);
    return effect;
}

GameObject* BuildModel(GameObject* body) {
    GameObject* model = Child("Model", body);
    // The capsule is centred on its own middle, so lifting it by half the height, 0.9, puts its
    // base at the feet.
    AddLook(model, ShapeKind::Capsule, Vector3(2 * kRadius, kHeight, 2 * kRadius), kBodyColour,
            Vector3(0, kHeight / 2, 0));
    model->AddComponent<engine::Animator>()->set_controller(AvatarAnimation());
    auto* doll = model->AddComponent<Doll>();

    GameObject* blade = Child("Harvester", model, Vector3(0, 0.5f, 0.8f));
    auto* reach = blade->AddComponent<engine::SphereCollider>();
    reach->isTrigger = true;
    reach->radius = kHarvestReach;
    // The kinematic body lets the trigger report overlaps while the blade moves with the model and
    // is not pushed by physics.
    blade->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* cut = blade->AddComponent<engine::AudioSource>();
    cut->clip = engine::AudioClips::Current().Get("harvest_cut");
    cut->playOnAwake = false;
    auto* harvester = blade->AddComponent<Harvester>();
    harvester->audioSource = cut;
    doll->harvester = harvester;

    GameObject* bag = Child("Bag", model);
    // BuildAvatar finds the sign by the path "Bag/MaxNode/Max", so these names and their nesting
    // must stay in step with that lookup.
    GameObject* maxNode = Child("MaxNode", bag);
    GameObject* max = Child("Max", maxNode);
    auto* sign = AddLook(max, ShapeKind::Label, Vector3::one(), kMaxColour);
    sign->label = "MAX";
    sign->labelColor = kMaxColour;
    // Hidden by zero scale and not by SetActive, so the object stays active and has to be scaled
    // up to show.
    max->transform()->set_localScale(Vector3::zero());

    // A face on the front, so the avatar shows where it looks.
    GameObject* face = Child("Face", model, Vector3(0, kHeight * 0.75f, kRadius * 0.8f));
    AddLook(face, ShapeKind::Box, Vector3(0.45f, 0.3f, 0.12f), kFaceColour);
    return model;
}

}  // namespace

DollPlayerController* BuildAvatar(GameObject* parent, Vector3 position) {
    // Everything wakes together, once the model is bound together.
    engine::Lifecycle::CreationScope scope;
    GameObject* avatar = GameObject::Create("Player", parent);
    avatar->set_tag("Player");
    avatar->transform()->set_position(position);
    GameObject* body = Child("Body", avatar);
    GameObject* model = BuildModel(body);

    auto* walker = avatar->AddComponent<engine::CharacterController>();
    walker->radius = kRadius;
    walker->height = kHeight;
    walker->center = Vector3(0, kHeight / 2, 0);
    auto* agent = avatar->AddComponent<engine::NavMeshAgent>();
    agent->radius = kRadius;
    // Disabled at first so that the agent and the CharacterController do not both steer the same
    // transform.
    agent->set_enabled(false);
    auto* footsteps = avatar->AddComponent<engine::AudioSource>();
    footsteps->clip = engine::AudioClips::Current().Get("footstep");
    // Loops once started, but with playOnAwake off it stays silent until something plays it.
    footsteps->set_loop(true);
    footsteps->playOnAwake = false;

    // Off until a won stage hands it the stage's cage.
    auto* gun = avatar->AddComponent<GunnerController>();
    gun->lazer = &BattleEffects::Beam();
    // The muzzle sits at 0.6 of the height, 1.08, and at the capsule's front edge, 0.4 ahead of
    // the centre.
    gun->weaponNode = Child("Muzzle", avatar, Vector3(0, kHeight * 0.6f, kRadius))->transform();
    gun->atkClip = engine::AudioClips::Current().Get("gun_shot");
    gun->set_enabled(false);

    auto* player = avatar->AddComponent<DollPlayerController>();
    // The lookup starts at the model, so it works only after BuildModel has created the bag.
    player->maxObj = model->transform()->Find("Bag/MaxNode/Max")->gameObject();
    player->transferVfx = Effect("TransferVfx", avatar, Color(1, 1, 1, 0.6f), 1.6f);
    player->rewardVfx = Effect("RewardVfx", avatar, Color(1, 0.9f, 0.3f, 0.6f), 1.4f);
    // The list order fixes the indices: Gain1 goes to 0 and Gain5 to 4, so reordering it changes
    // what each index yields.
    for (GainsType kind : {GainsType::Gain1, GainsType::Gain2, GainsType::Gain3, GainsType::Gain4, GainsType::Gain5})
        player->gainPrefabs.push_back(&GainsPrefab::Template(kind));
    auto& clips = engine::AudioClips::Current();
    player->throwSound = clips.Get("coin_throw");
    player->duckSound = clips.Get("vehicle_stop");
    player->smokeSound = clips.Get("smoke_puff");
    return player;
}

const engine::Prefab& PenceBuildPrefab() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for callers that keep it.
    static const engine::Prefab coin("PenceBuild", [](GameObject& root) {
        AddLook(&root, ShapeKind::Cylinder, Vector3(0.35f, 0.06f, 0.35f), kCoinColour);
        GameObject* tail = GameObject::Create("Trail", &root);
        // Each point of the trail lasts 0.3 s, which keeps the tail behind a thrown coin short.
        tail->AddComponent<engine::TrailRenderer>()->time = 0.3f;
    });
    return coin;
}
