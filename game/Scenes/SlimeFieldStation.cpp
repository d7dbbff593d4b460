/*
 * Builds the slime field station and the template of the slimes that live in it. The station gets
 * a ground slab, a trigger zone and a fence, all sized from the fence limits in SlimeField so that
 * they agree with each other, and then the SlimeField component, which receives the slime
 * template. The template puts together a model, a collider, a body, an animator and a progress bar
 * before the Slime component.
 */
#include "Scenes/SlimeFieldStation.h"

#include <memory>
#include <vector>

#include "Home/GainsType.h"
#include "Home/HomeTrigger.h"
#include "Home/Slime.h"
#include "Home/SlimeField.h"
#include "Scenes/GainsPrefab.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/StationParts.h"
#include "UI/ProgressCropBar.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;

namespace {

using namespace station_parts;

constexpr float kGroundHeight = 0.1f;
constexpr float kZoneHeight = 2.f;
constexpr float kRailHeight = 0.6f;
constexpr float kRailWidth = 0.15f;
constexpr Vector3 kJellySize{0.9f, 0.7f, 0.9f};
constexpr Vector3 kBarOffset{0, 1.2f, 0};
const Color kJelly = Color::FromRGBA32(0x7B, 0xD3, 0x89);
const Color kGloss = Color::FromRGBA32(0xC8, 0xF5, 0xCF);
const Color kEyes = Color::FromRGBA32(0x2B, 0x2D, 0x42);
const Color kRail = Color::FromRGBA32(0xA1, 0x88, 0x7F);

// The fence's rectangle in the field's ground plane.
constexpr engine::Vector2 kFenceSize{SlimeField::kFenceMax.x - SlimeField::kFenceMin.x,
                                     SlimeField::kFenceMax.y - SlimeField::kFenceMin.y};
// The limits are two-dimensional: their y is the depth of the field and becomes z here, while the
// height stays 0.
constexpr Vector3 kFenceCentre{(SlimeField::kFenceMin.x + SlimeField::kFenceMax.x) / 2, 0,
                               (SlimeField::kFenceMin.y + SlimeField::kFenceMax.y) / 2};

// Each call creates a new material, so the colour set here does not touch one made by another
// call.
std::shared_ptr<engine::Material> Paint(const char* name, Color color) {
    auto material = engine::Material::Create(name);
    material->set_color(color);
    return material;
}

// A hop ends with its clip: "DoIdle" lets the slime choose its next one.
std::shared_ptr<const engine::AnimatorController> HopAnimation() {
    // Move and Flee share the "Move" trigger, and "isFlee" decides between them, so the flag has
    // to be set before the trigger is fired. Both send "DoIdle" at the end of their half second;
    // Born sends no event and simply runs into Idle after 0.3 seconds.
    return engine::AnimatorController::Builder()
        .Bool("isFlee")
        .Trigger("Move")
        .Trigger("Born")
        .State("Idle", 1.f).Loop()
        .State("Move", 0.5f).Event(1.f, "DoIdle")
        .State("Flee", 0.5f).Event(1.f, "DoIdle")
        .State("Born", 0.3f)
        .FromAnyState("Flee").If("Move").If("isFlee")
        .FromAnyState("Move").If("Move").IfNot("isFlee")
        .FromAnyState("Born").If("Born")
        .Transition("Move", "Idle").ExitTime(1.f)
        .Transition("Flee", "Idle").ExitTime(1.f)
        .Transition("Born", "Idle").ExitTime(1.f)
        .Build();
}

// Serves as the builder of the prefab returned by SlimePrefab. The visible parts hang under
// "Model", while the collider, body and scripts sit on the root.
void BuildSlime(GameObject& root) {
    root.set_tag("Enemy");
    GameObject* model = Child("Model", &root);
    GameObject* jelly = Child("Jelly", model);
    AddLook(jelly, ShapeKind::Sphere, kJellySize, kJelly, Vector3(0, kJellySize.y / 2, 0));
    jelly->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(Paint("SlimeJelly", kJelly));
    // The face is at height 0.7 * 0.6 = 0.42 and 0.9 * 0.45 = 0.405 forward, just inside the front
    // of the jelly at 0.45. Its box is 0.05 deep.
    GameObject* face = Child("Face", model, Vector3(0, kJellySize.y * 0.6f, kJellySize.z * 0.45f));
    AddLook(face, ShapeKind::Box, Vector3(0.4f, 0.1f, 0.05f), kEyes, Vector3::zero());
    face->AddComponent<engine::MeshRenderer>()->set_sharedMaterials(
        {Paint("SlimeEyes", kEyes), Paint("SlimeGloss", kGloss)});

    // Has the same size and centre as the jelly, 0.35 above the ground, so a change to kJellySize
    // moves both together.
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = kJellySize;
    box->center = Vector3(0, kJellySize.y / 2, 0);
    // Gravity is off, so the body does not fall and its height is not left to the ground under it.
    root.AddComponent<engine::Rigidbody>()->useGravity = false;
    root.AddComponent<engine::Animator>()->set_controller(HopAnimation());
    auto* bar = root.AddComponent<ProgressCropBar>();
    bar->progressPrefab = &ProgressCropBar::Template();
    bar->localPos = kBarOffset;
    auto* slime = root.AddComponent<Slime>();
    slime->gainPrefab = &GainsPrefab::Template(GainsType::Gain1);
    // These are the colours of the jelly and gloss materials painted above.
    slime->deadColor = {kJelly, kGloss};
}

// The rails are placed relative to the fence's centre: two along x at half the depth to either
// side, and two along z at half the width. Each is as long as the full side, so they meet at the
// corners.
void BuildFence(GameObject* field) {
    GameObject* fence = Child("Fence", field, kFenceCentre);
    const float halfX = kFenceSize.x / 2;
    const float halfZ = kFenceSize.y / 2;
    const struct {
        Vector3 at;
        Vector3 size;
    } rails[] = {{Vector3(0, 0, halfZ), Vector3(kFenceSize.x, kRailHeight, kRailWidth)},
                 {Vector3(0, 0, -halfZ), Vector3(kFenceSize.x, kRailHeight, kRailWidth)},
                 {Vector3(halfX, 0, 0), Vector3(kRailWidth, kRailHeight, kFenceSize.y)},
                 {Vector3(-halfX, 0, 0), Vector3(kRailWidth, kRailHeight, kFenceSize.y)}};
    for (const auto& rail : rails) {
        GameObject* part = Child("Rail", fence, rail.at);
        // The look is lifted by half the rail's height, 0.3, so that the rail stands on the
        // ground.
        AddLook(part, ShapeKind::Box, rail.size, kRail, Vector3(0, kRailHeight / 2, 0));
    }
}

}  // namespace

// One template is shared by the fields, and being static it outlives the stations that keep its
// address.
const engine::Prefab& SlimePrefab() {
    static const engine::Prefab prefab("Slime", BuildSlime);
    return prefab;
}

void BuildSlimeFieldStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    // The field makes its slimes when it wakes, once its children stand.
    engine::Lifecycle::CreationScope scope;
    // The ground covers the fence, whatever the layout's outline, in the piece's colour.
    GameObject* body = Child("Body", object, kFenceCentre);
    // Works on a copy, so the caller's piece keeps its own shape and size while the rest of its
    // data still decides the look.
    island_layout::LayoutPiece ground = piece;
    ground.shape = "Box";
    ground.size = {kFenceSize.x, kGroundHeight, kFenceSize.y};
    island_layout::AddSeasonLooks(body, ground);

    GameObject* zone = Child("Trigger", object);
    // A trigger does not block movement, so walkers can enter. It is 2 high with its centre at 1,
    // which puts its lower face on the ground.
    auto* area = zone->AddComponent<engine::BoxCollider>();
    area->isTrigger = true;
    area->size = Vector3(kFenceSize.x, kZoneHeight, kFenceSize.y);
    area->center = kFenceCentre + Vector3(0, kZoneHeight / 2, 0);
    zone->AddComponent<HomeTrigger>()->triggerId = TriggerState::Gather;

    BuildFence(object);
    // The template is assigned after AddComponent has returned, so the field must not wake before
    // this line; the creation scope opened at the top holds that back.
    object->AddComponent<SlimeField>()->slimePrefab = &SlimePrefab();
}
