/*
 * Builds a robot as a physical root with a separate model below it. The root carries the agent,
 * capsule, rigidbody and RobotController, while the model carries the animator, the Doll and the
 * bag. The worker type read from the piece's index decides the two extras, a blade for the Miner
 * and an unemployed sign for the Market robot. The model comes first because the controller is
 * wired to its transform, animator and bag.
 */
#include "Scenes/RobotStation.h"

#include <memory>

#include "Home/Doll.h"
#include "Home/Harvester.h"
#include "Home/RobotController.h"
#include "Home/RobotSite.h"
#include "Scenes/GainsPrefab.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/StationParts.h"
#include "Tools/DialogBubble.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;

namespace {

using namespace station_parts;

// Height and radius size the model box and the capsule alike, and the agent uses the same radius,
// so a robot is 0.9 wide to the eye and to physics.
constexpr float kHeight = 1.5f;
constexpr float kRadius = 0.45f;
constexpr float kHarvestReach = 1.1f;
const Vector3 kSiteSize(2, 1.5f, 2);
const Color kEyeColour = Color::FromRGBA32(0x22, 0x22, 0x22);

// One controller, built on the first call, serves the robots built here; the playing state stays
// with each Animator.
std::shared_ptr<const engine::AnimatorController> RobotAnimation() {
    static const auto controller = engine::AnimatorController::Builder()
                                       .Bool("IsMove")
                                       .Bool("IsGather")
                                       .State("Idle", 1.f).Loop()
                                       .State("Walk", 0.6f).Loop()
                                       .Transition("Idle", "Walk").If("IsMove")
                                       .Transition("Walk", "Idle").IfNot("IsMove")
                                       .Build();
    return controller;
}

GameObject* BuildModel(GameObject* robot, const island_layout::LayoutPiece& piece, bool withBlade) {
    GameObject* model = Child("Model", robot);
    AddLook(model, ShapeKind::Box, Vector3(2 * kRadius, kHeight, 2 * kRadius), island_layout::ToColor(piece.color),
            Vector3(0, kHeight / 2, 0));
    model->AddComponent<engine::Animator>()->set_controller(RobotAnimation());
    auto* doll = model->AddComponent<Doll>();
    // Created for each robot, blade or not, since BuildRobotStation looks it up by the name "Bag".
    Child("Bag", model);
    // Set on the +z face of the box, which marks that side as the robot's front; the blade reaches
    // out the same way.
    GameObject* eyes = Child("Eyes", model, Vector3(0, kHeight * 0.75f, kRadius));
    AddLook(eyes, ShapeKind::Box, Vector3(0.5f, 0.15f, 0.1f), kEyeColour);
    if (withBlade) {
        GameObject* blade = Child("Harvester", model, Vector3(0, 0.5f, 0.8f));
        auto* reach = blade->AddComponent<engine::SphereCollider>();
        // A trigger reports what it overlaps without pushing it, and the kinematic body below
        // keeps forces from moving the blade off the model.
        reach->isTrigger = true;
        reach->radius = kHarvestReach;
        blade->AddComponent<engine::Rigidbody>()->isKinematic = true;
        doll->harvester = blade->AddComponent<Harvester>();
    }
    return model;
}

// Both sprites start fully transparent and the object inactive, so showing the sign takes two
// things: activating it and raising the alpha of each sprite.
engine::Transform* BuildUnemployedSign(GameObject* robot) {
    GameObject* sign = Child("Unemployed", robot, Vector3(0, 0.5f, 0));
    sign->AddComponent<engine::SpriteRenderer>()->color = Color(1, 1, 1, 0);
    Child("Mark", sign)->AddComponent<engine::SpriteRenderer>()->color = Color(1, 1, 1, 0);
    sign->SetActive(false);
    return sign->transform();
}

}  // namespace

void BuildRobotStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    // Lives until the function returns, so the components are all added and wired inside one
    // scope. Keep it ahead of the first AddComponent.
    engine::Lifecycle::CreationScope scope;
    // The index is cast without a range check, so the layout must hold a valid WorkerType value.
    const auto type = static_cast<WorkerType>(piece.index);
    object->set_tag("Player");
    GameObject* model = BuildModel(object, piece, type == WorkerType::Miner);
    auto* agent = object->AddComponent<engine::NavMeshAgent>();
    agent->radius = kRadius;
    auto* solid = object->AddComponent<engine::CapsuleCollider>();
    solid->radius = kRadius;
    solid->height = kHeight;
    solid->center = Vector3(0, kHeight / 2, 0);
    // Gravity holds it to the ground; riding the submarine, it is switched off.
    object->AddComponent<engine::Rigidbody>();

    auto* robot = object->AddComponent<RobotController>();
    robot->workerType = type;
    robot->robotStage = piece.stage;
    robot->body = model->transform();
    robot->bodyCollider = solid;
    robot->anim = model->GetComponent<engine::Animator>();
    robot->bagNode = model->transform()->Find("Bag");
    // The blade needs a way back to its robot, which did not exist when the model was built.
    // Robots without a blade fail the test and skip this.
    if (Doll* doll = model->GetComponent<Doll>(); doll->harvester) doll->harvester->worker = robot;
    // Filled in goods order, so entry 0 is Gain1 and entry 4 is Gain5.
    for (GainsType kind : {GainsType::Gain1, GainsType::Gain2, GainsType::Gain3, GainsType::Gain4, GainsType::Gain5})
        robot->gainPrefabs.push_back(&GainsPrefab::Template(kind));
    // Under the robot's root, so they keep their own height while the robot turns.
    robot->bubble = station_parts::AddEmojiBubble(object);
    robot->sleepBubble = station_parts::AddEmojiBubble(object, "SleepBubble");
    if (type == WorkerType::Market) robot->unemployedBubble = BuildUnemployedSign(object);

    object->AddComponent<RobotSite>();
    // The site has a fixed footprint of 2 by 2, independent of the piece's size.
    AddSite(object, kSiteSize, "icon_robot");
}
