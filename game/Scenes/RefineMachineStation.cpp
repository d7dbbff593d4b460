/*
 * Turns one layout piece into a working machine. The product named by the piece fixes both ends of
 * the recipe, the icons and the templates; the piece's size places nearly all the shapes. Children
 * are created first, and the pointers to dust, arrow, land and labels are then handed to the
 * RefineMachine component, which is returned. Child order and label order are part of the
 * contract, so new children must not be slipped in between the existing ones unchecked.
 */
#include "Scenes/RefineMachineStation.h"

#include <array>
#include <string>

#include "Home/Builder.h"
#include "Home/Gains.h"
#include "Home/HomeTrigger.h"
#include "Home/RefineMachine.h"
#include "Home/UpgradeTrigger.h"
#include "Scenes/GainsPrefab.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/SitePrefabs.h"
#include "Scenes/StationParts.h"
#include "UI/ProgressBar.h"
#include "UI/WareBubble.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshMarks.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;

namespace {

using namespace station_parts;

constexpr float kZoneFront = 2.5f;  // zones stand in front of the machine (toward -z)
constexpr float kZoneSide = 0.9f;   // input right, output left, where products come out
const Vector3 kZoneFloor(1.7f, 0, 1.8f);
const Vector3 kPadFloor(1.2f, 0, 1.4f);
constexpr int kMachinePad = 2;  // the machine screen, as the home router numbers it
constexpr float kPadSide = 2.3f;
constexpr float kBarHeight = 3.3f;
constexpr float kLabelSize = 26;

const Color kZone(0.95f, 0.85f, 0.3f, 0.4f);
const Color kPad(0.45f, 0.7f, 1.f, 0.55f);
const Color kMetal = Color::FromRGBA32(0x5A, 0x5F, 0x6B);
const Color kScaffold(0.62f, 0.45f, 0.25f, 0.55f);
const Color kLand(0.55f, 0.5f, 0.42f, 1.f);
const Color kDust(0.8f, 0.7f, 0.5f, 0.5f);
const Color kRaw(0.95f, 0.95f, 0.95f, 1.f);
// Each step brightens the machine a little more.
constexpr std::array<float, 3> kStepShade{1.f, 1.15f, 1.3f};

// A label's visible size comes from labelSize, so the shape itself is given a plain unit size.
GameObject* Label(const std::string& name, GameObject* parent, Vector3 localPosition, const std::string& text) {
    GameObject* label = Child(name, parent, localPosition);
    engine::Shape* look = AddLook(label, ShapeKind::Label, Vector3::one(), Color::white());
    look->label = text;
    look->labelSize = kLabelSize;
    return label;
}

// Built once, on the first call, and then shared by the animators of all step shapes. Setting
// IsWorking moves Idle to Work, clearing it moves back; both states loop, so each holds until the
// flag changes.
std::shared_ptr<const engine::AnimatorController> WorkingAnimation() {
    static const auto controller = engine::AnimatorController::Builder()
                                       .Bool("IsWorking")
                                       .State("Idle", 1.f)
                                       .Loop()
                                       .State("Work", 0.6f)
                                       .Loop()
                                       .Transition("Idle", "Work")
                                       .If("IsWorking")
                                       .Transition("Work", "Idle")
                                       .IfNot("IsWorking")
                                       .Build();
    return controller;
}

// Shape of step s: the housing, a chimney, a hopper, and the holder of the token in work
// (child 2, its child 0, its child 0).
void AddStepShape(GameObject* machine, int step, Vector3 size, Color color) {
    GameObject* shape = Child("Step" + std::to_string(step), machine);
    // Channels are capped at 1 after brightening: at step 2 a red of 0.9 would become 1.17 and is
    // held at 1. Alpha is passed through unscaled.
    const Color shade(std::min(1.f, color.r * kStepShade[step]), std::min(1.f, color.g * kStepShade[step]),
                      std::min(1.f, color.b * kStepShade[step]), color.a);
    AddLook(shape, ShapeKind::Box, size, shade, Vector3(0, size.y / 2, 0));
    shape->AddComponent<engine::Animator>()->set_controller(WorkingAnimation());
    // The collider and the navigation blocker cover the same box as the look, raised by half its
    // height so that it stands on the ground. Change all three together, or walkers and physics
    // will disagree with what is seen.
    auto* solid = shape->AddComponent<engine::BoxCollider>();
    solid->size = size;
    solid->center = Vector3(0, size.y / 2, 0);
    auto* blocker = shape->AddComponent<engine::NavMeshBlocker>();
    blocker->size = size;
    blocker->center = solid->center;

    // The chimney grows with the step: heights 0.4, 0.7 and 1.0. Its look is raised by half of
    // that (0.2, 0.35, 0.5), which keeps its foot on the roof.
    GameObject* chimney = Child("Chimney", shape, Vector3(size.x * 0.3f, size.y, size.z * 0.25f));
    AddLook(chimney, ShapeKind::Cylinder, Vector3(0.5f, 0.4f + 0.3f * static_cast<float>(step), 0.5f), kMetal,
            Vector3(0, 0.2f + 0.15f * static_cast<float>(step), 0));
    GameObject* hopper = Child("Hopper", shape, Vector3(size.x * 0.3f, size.y * 0.6f, -size.z / 2));
    AddLook(hopper, ShapeKind::Box, Vector3(0.8f, 0.5f, 0.3f), kMetal);
    // Has to be created after the chimney and the hopper, since the token is reached by child
    // index: Holder is child 2, Tray its child 0 and RawHold the tray's child 0.
    GameObject* holder = Child("Holder", shape, Vector3(-size.x * 0.15f, size.y, 0));
    GameObject* tray = Child("Tray", holder);
    AddLook(tray, ShapeKind::Disc, Vector3(0.8f, 0, 0.8f), kMetal, Vector3(0, 0.01f, 0));
    GameObject* rawHold = Child("RawHold", tray, Vector3(0, 0.15f, 0));
    AddLook(rawHold, ShapeKind::Box, Vector3(0.4f, 0.3f, 0.4f), kRaw);
    // Zero scale keeps the token invisible while its object stays active; it shows once something
    // scales it up.
    rawHold->transform()->set_localScale(Vector3::zero());
}

// Builds the same shape once per season under one parent, differing in shade alone. The child
// index equals the season number.
void AddSeasonPart(GameObject* machine, const char* name, Vector3 size, Color color, ShapeKind kind) {
    GameObject* part = Child(name, machine);
    for (int season = 0; season < island_layout::kSeasons; ++season) {
        GameObject* variant = Child("Season" + std::to_string(season), part);
        AddLook(variant, kind, size, island_layout::SeasonShade(color, season), Vector3(0, size.y / 2, 0));
    }
}

// Any name other than Gain3, Gain4 or Gain5, an empty one included, yields Gain2. There is no
// error for an unknown name.
GainsType ProduceTypeOf(const std::string& name) {
    if (name == "Gain3") return GainsType::Gain3;
    if (name == "Gain4") return GainsType::Gain4;
    if (name == "Gain5") return GainsType::Gain5;
    return GainsType::Gain2;
}

std::string IconOf(GainsType type) { return "icon_" + Gains::TemplateName(type); }

}  // namespace

RefineMachine* BuildRefineMachineStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    // Heights hang on size.y. The blueprint label floats at size.y + 0.5, and the BlueprintIn zone
    // below it is offset by -size.y - 0.5, which brings that zone back to ground level whatever
    // the machine's height.
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(3, 2.5f, 3));
    const Color color = island_layout::ToColor(piece.color);
    const GainsType produceType = ProduceTypeOf(piece.produceType);
    // The raw material is the enumerator one value below the product, so a Gain4 machine consumes
    // Gain3. This relies on the GainsType values for the goods staying consecutive and in order.
    const GainsType rawType = static_cast<GainsType>(static_cast<int>(produceType) - 1);

    // The step count must match the entries of kStepShade, which is indexed by step without a
    // check.
    for (int step = 0; step < 3; ++step) AddStepShape(object, step, size, color);
    AddSeasonPart(object, "Floor", Vector3(size.x + 0.6f, 0.08f, size.z + 0.6f), kLand, ShapeKind::Box);
    AddSeasonPart(object, "Construction", Vector3(size.x + 0.2f, size.y * 0.8f, size.z + 0.2f), kScaffold,
                  ShapeKind::Box);

    HomeTrigger* in = AddZone("TriggerIn", object, TriggerState::RefinerIn, Vector3(kZoneSide, 0, -kZoneFront),
                              kZoneFloor, kZone);
    in->gameObject()->AddComponent<WareBubble>();
    HomeTrigger* out = AddZone("TriggerOut", object, TriggerState::RefinerOut, Vector3(-kZoneSide, 0, -kZoneFront),
                               kZoneFloor, kZone);
    out->gameObject()->AddComponent<WareBubble>();

    GameObject* upgrade = Child("Upgrade", object, Vector3(kPadSide, 0, 0));
    upgrade->AddComponent<UpgradeTrigger>();
    AddScreenPad(upgrade, kMachinePad, {}, kPadFloor);

    GameObject* land = Child("Land", object);
    // Centred one unit toward -z, so the ground patch reaches further out on the side where the
    // zones and their labels lie.
    AddLook(land, ShapeKind::Disc, Vector3(size.x + 3.f, 0, size.z + 5.f), kLand, Vector3(0, 0.01f, -1.f));
    GameObject* arrow = AddPadArrow(object, Vector3(kPadSide, 1.6f, 0));
    GameObject* dust = Child("VfxConstruction", object);
    AddLook(dust, ShapeKind::Sphere, Vector3(size.x + 1.f, size.y, size.z + 1.f), kDust, Vector3(0, size.y / 2, 0));
    dust->AddComponent<engine::ParticleSystem>();
    // Starts hidden; the machine gets the pointer below and can still reach the inactive object
    // through it.
    dust->SetActive(false);

    // The index counts from 0 and the shown number from 1: produceType "Gain3" with index 0 reads
    // "Gain3 #1". The text is the piece's own, not the type it was resolved to.
    const std::string name = piece.produceType + " #" + std::to_string(piece.index + 1);
    // The pads' labels: what goes in, what comes out (the machine's name), the upgrade pad, the
    // blueprint; the guide points at the first two.
    std::array<GameObject*, RefineMachine::kUiSets> labels{
        Label("UiIn", object, Vector3(kZoneSide, 0.1f, -kZoneFront - 1.2f), "IN"),
        Label("UiOut", object, Vector3(-kZoneSide, 0.1f, -kZoneFront - 1.2f), name),
        Label("UiUpgrade", object, Vector3(kPadSide, 0.1f, -1.f), "UP"),
        Label("UiBlueprint", object, Vector3(0, size.y + 0.5f, 0), "Blueprint"),
    };
    // Where the avatar hands the blueprint over; it shows with the blueprint label.
    AddZone("BlueprintIn", labels[3], TriggerState::BlueprintIn, Vector3(0, -size.y - 0.5f, -kZoneFront), kZoneFloor,
            kPad);

    auto* bar = object->AddComponent<ProgressBar>();
    bar->localPos = Vector3(0, kBarHeight, 0);
    bar->sprite = IconOf(produceType);
    bar->rawSprite = IconOf(rawType);

    auto* machine = object->AddComponent<RefineMachine>();
    machine->set_produceType(produceType);
    machine->index = piece.index;
    // The address of a template is kept, not a copy, so the templates have to outlive the machine.
    // The same holds for the reward effect and the two bubbles below.
    machine->raw = &GainsPrefab::Template(rawType);
    machine->produce = &GainsPrefab::Template(produceType);
    machine->rewardVfx = &SitePrefabs::RewardVfx();
    machine->vfxConstruction = dust;
    machine->arrow = arrow;
    machine->land = land;
    // Positions carry the meaning: 0 input, 1 output, 2 upgrade, 3 blueprint. Reordering the array
    // above would silently swap the sets.
    for (int i = 0; i < RefineMachine::kUiSets; ++i) machine->uiSets[i] = labels[i];
    Builder* site = AddSite(object, size, IconOf(produceType));
    site->bpBubblePrefab = &SitePrefabs::BlueprintBubble();
    site->bubblePrefab = &SitePrefabs::ConstructionBubble();
    return machine;
}
