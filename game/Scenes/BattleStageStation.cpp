/*
 * Furnishes two kinds of island station: the battle field with its entry and exit zones, and the
 * stage spots that stand on it with gate, cage, cloud and tree. Sizes come from the layout piece,
 * with a fallback passed along, and the zones and the cloud are derived from them. A spot enters
 * itself in the field's list through their common parent, so the field has to be built before its
 * spots.
 */
#include "Scenes/BattleStageStation.h"

#include <string>

#include "Home/BattleField.h"
#include "Home/BattleGate.h"
#include "Home/BattleStage.h"
#include "Home/Cage.h"
#include "Home/HomeTrigger.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/PartnerFigureStations.h"
#include "Scenes/StationParts.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;
using station_parts::AddLook;
using station_parts::Child;

namespace {

// Indexed by the kind of door: 0 for the plain one, 1 for the elite.
const Color kDoorColours[2] = {Color::FromRGBA32(0x8A, 0x6A, 0x4A), Color::FromRGBA32(0x8E, 0x2C, 0x3C)};
const Color kWallColour = Color::FromRGBA32(0x5C, 0x5F, 0x6A);
const Color kGlowColour(1.f, 0.85f, 0.3f, 0.6f);
const Color kPadColour(1.f, 0.55f, 0.2f, 0.5f);
const Color kCloudColour(0.92f, 0.94f, 0.98f, 0.92f);
const Color kBarsColour = Color::FromRGBA32(0x4A, 0x4A, 0x52);
const Color kBubbleColour = Color::FromRGBA32(0xFF, 0xFF, 0xFF);
const Color kTreeColour = Color::FromRGBA32(0x2D, 0x6A, 0x4F);
constexpr float kGateFront = 2.6f;  // the gate stands before the arena, toward the island
const Vector3 kWallSize(2.6f, 2.f, 0.3f);
const Vector3 kPadFloor(2.2f, 0, 1.6f);
// Beside the spot's middle, where the avatar comes back from the battle, so it shoots the cage
// from a step away instead of from inside it.
const Vector3 kCagePlace(1.1f, 0, 0.6f);
// Fully transparent, so the field's zones work as triggers without being seen.
const Color kZoneColour(1.f, 1.f, 1.f, 0.f);
constexpr float kBorderWidth = 1.f;
constexpr float kPierGap = 2.f;

// A door: its four season frames, each a lintel and posts over its wall, then the entry glow.
void BuildDoor(GameObject* gate, int kind) {
    GameObject* door = Child(kind == 0 ? "Door" : "EliteDoor", gate);
    // The frames stand in the same place and are all left active here, so choosing the one to show
    // falls to the code that runs the gate.
    for (int season = 0; season < island_layout::kSeasons; ++season) {
        GameObject* frame = Child("Frame" + std::to_string(season), door);
        const Color colour = island_layout::SeasonShade(kDoorColours[kind], season);
        GameObject* wall = Child("Wall", frame);
        AddLook(wall, ShapeKind::Box, kWallSize, island_layout::SeasonShade(kWallColour, season),
                Vector3(0, kWallSize.y / 2, 0));
        // Box and collider are centred at half the wall's height, so both stand on the ground and
        // fill the same space.
        auto* solid = wall->AddComponent<engine::BoxCollider>();
        solid->size = kWallSize;
        solid->center = Vector3(0, kWallSize.y / 2, 0);
        // The lintel is 2.6 + 0.8 = 3.4 wide and lies from height 2.0 to 2.4, right on top of the
        // wall.
        AddLook(frame, ShapeKind::Box, Vector3(kWallSize.x + 0.8f, 0.4f, 0.5f), colour, Vector3(0, kWallSize.y + 0.2f, 0));
        for (const float side : {-1.f, 1.f}) {
            // The posts are centred 1.5 to each side and 0.4 wide, so they run from the wall's
            // edge at 1.3 to the lintel's end at 1.7.
            GameObject* post = Child("Post", frame, Vector3(side * (kWallSize.x / 2 + 0.2f), 0, 0));
            AddLook(post, ShapeKind::Box, Vector3(0.4f, kWallSize.y, 0.5f), colour, Vector3(0, kWallSize.y / 2, 0));
        }
    }
    GameObject* glow = Child("Glow", door, Vector3(0, 0.03f, 0));
    AddLook(glow, ShapeKind::Disc, Vector3(kWallSize.x, 0, 1.2f), kGlowColour);
    glow->SetActive(false);
}

BattleGate* BuildGate(GameObject* spot) {
    GameObject* gate = Child("Gate", spot, Vector3(0, 0, -kGateFront));
    BuildDoor(gate, 0);
    BuildDoor(gate, 1);
    // The pad reaches from z -0.6 to 1.0 around the gate. The wall's front face is at -0.15, so
    // 0.45 of the pad lies before it, where it can be stepped on while the door is shut.
    station_parts::AddZone("EntryPad", gate, TriggerState::Battle, Vector3(0, 0, 0.2f), kPadFloor, kPadColour);
    // The colliders stop bodies, while this keeps path finding out of the doorway. It sits on the
    // gate itself, so it does not depend on which door or frame is shown.
    auto* obstacle = gate->AddComponent<engine::NavMeshObstacle>();
    obstacle->shape = engine::NavMeshObstacleShape::Box;
    obstacle->size = kWallSize;
    obstacle->center = Vector3(0, kWallSize.y / 2, 0);
    auto* component = gate->AddComponent<BattleGate>();
    component->doorSound = engine::AudioClips::Current().Get("door_open");
    return component;
}

Cage* BuildCage(GameObject* spot) {
    GameObject* cage = Child("Cage", spot, kCagePlace);
    GameObject* bars = Child("Bars", cage);
    AddLook(bars, ShapeKind::Cylinder, Vector3(1.4f, 1.8f, 1.4f), kBarsColour, Vector3(0, 0.9f, 0));
    BuildTravelerFigure(cage);
    GameObject* bubble = Child("Bubble", cage, Vector3(0, 2.4f, 0));
    AddLook(bubble, ShapeKind::Disc, Vector3(0.8f, 0, 0.8f), kBubbleColour)->label = "!";
    bubble->SetActive(false);
    auto* component = cage->AddComponent<Cage>();
    // The colours follow the order bars, then bubble.
    component->deadColor = {kBarsColour, kBubbleColour};
    return component;
}

// Writes the spot into the field's list at its index. With no parent, no field below that parent
// or an index outside the list, it returns without a word and the spot stays unlisted. A second
// spot with the same index replaces the first.
void JoinField(GameObject* spot, int index) {
    engine::Transform* island = spot->transform()->parent();
    BattleField* field = island ? island->gameObject()->GetComponentInChildren<BattleField>() : nullptr;
    if (!field || index < 0 || index >= BattleField::kStages) return;
    field->stages[static_cast<std::size_t>(index)] = spot->transform();
}

}  // namespace

void BuildBattleFieldStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    island_layout::AddLook(object, piece, island_layout::ToColor(piece.color));
    object->AddComponent<BattleField>();
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(27, 0.1f, 5.5f));
    // The zones keep off the field's end by the pier (local -x), so they never cover its pads.
    const float width = size.x - kPierGap;
    // Cutting the gap from one end moves the middle by half of it. A field 27 wide gets a zone 25
    // wide centred at 1, running from -11.5 to 13.5.
    const float middle = kPierGap / 2;
    station_parts::AddZone("BattleIn", object, TriggerState::BattleIn, Vector3(middle, 0, 0), Vector3(width, 0, size.z),
                           kZoneColour);
    // The field's front (local -z) faces the island; its back lies on the shore.
    station_parts::AddZone("BattleOutFront", object, TriggerState::BattleOut,
                           Vector3(middle + kBorderWidth / 2, 0, -(size.z / 2 + kBorderWidth / 2)),
                           Vector3(width + kBorderWidth, 0, kBorderWidth), kZoneColour);
    // This strip covers x 13.5 to 14.5 on a field 27 wide. The front strip is one border width
    // longer and ends at 14.5 too, so the corner between them has no opening.
    station_parts::AddZone("BattleOutSide", object, TriggerState::BattleOut, Vector3(size.x / 2 + kBorderWidth / 2, 0, 0),
                           Vector3(kBorderWidth, 0, size.z), kZoneColour);
}

void BuildBattleStageStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    island_layout::AddLook(object, piece, island_layout::ToColor(piece.color));
    auto* stage = object->AddComponent<BattleStage>();
    stage->gate = BuildGate(object);
    stage->cage = BuildCage(object);
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(5, 0.1f, 5));
    GameObject* cloud = Child("Cloud", object, Vector3(0, 0.5f, 0));
    // The cloud hangs from height 0.5 to 1.9 over the whole spot. At the default size it ends at z
    // -2.5, so the gate at -2.6 stands just in front of it.
    AddLook(cloud, ShapeKind::Sphere, Vector3(size.x, 1.4f, size.z), kCloudColour, Vector3(0, 0.7f, 0));
    stage->cloud = cloud;
    GameObject* tree = Child("Tree", object);
    AddLook(tree, ShapeKind::Cylinder, Vector3(1.6f, 3.f, 1.6f), kTreeColour, Vector3(0, 1.5f, 0));
    // The spot starts with its cloud shown and its tree hidden. Both are handed to the stage,
    // which can then swap them.
    tree->SetActive(false);
    stage->tree = tree;
    stage->cloudSound = engine::AudioClips::Current().Get("cloud_open");
    stage->index = piece.index;
    // The stage keeps its index even when the field does not accept it, so the two can differ for
    // an index out of range.
    JoinField(object, piece.index);
}
