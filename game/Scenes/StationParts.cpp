/*
 * Assembles the common pieces of an island station from game objects and components, each hung
 * under an object the caller passes in. Child makes the objects, AddLook paints a shape on one,
 * and AddTriggerBox gives one a trigger volume. The pads and zones are put together from these
 * three, with a trigger component on top that holds the screen number or the kind of work. AddSite
 * goes one step further: it lays out a pay zone and two turfs, then hands them to a Builder on the
 * building itself.
 */
#include "Scenes/StationParts.h"

#include <vector>

#include "Home/Builder.h"
#include "Home/HomeTrigger.h"
#include "Home/LayerTrigger.h"
#include "Scenes/SitePrefabs.h"
#include "Tools/DialogBubble.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshMarks.h"
#include "engine/physics/Collider.h"

namespace station_parts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr float kZoneHeight = 2.f;
constexpr float kPayFront = 2.5f;
const Vector3 kPayFloor(2.8f, 0, 1.8f);
const Color kPay(0.4f, 0.9f, 0.4f, 0.45f);
const Color kScreenPad(0.45f, 0.7f, 1.f, 0.55f);
const Color kArrow = Color::FromRGBA32(0xFF, 0xD5, 0x4A);
constexpr float kPadLabelSize = 26;
const Color kTurf = Color::FromRGBA32(0x7B, 0xB6, 0x5A);

}  // namespace

GameObject* Child(const std::string& name, GameObject* parent, Vector3 localPosition) {
    GameObject* child = GameObject::Create(name, parent);
    child->transform()->set_localPosition(localPosition);
    return child;
}

engine::Shape* AddLook(GameObject* object, engine::ShapeKind kind, Vector3 size, Color color, Vector3 center) {
    auto* look = object->AddComponent<engine::Shape>();
    look->kind = kind;
    look->size = size;
    look->color = color;
    look->center = center;
    return look;
}

// Only x and z of floorSize are read. The box is 2 high with its centre at 1, so it reaches from
// the zone's own ground level up to 2.
void AddTriggerBox(GameObject* zone, Vector3 floorSize) {
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(floorSize.x, kZoneHeight, floorSize.z);
    box->center = Vector3(0, kZoneHeight / 2, 0);
}

// With an empty name the disc gets no label, while the object is called "Pad" either way.
GameObject* AddScreenPad(GameObject* parent, int type, const std::string& name, Vector3 floorSize) {
    GameObject* pad = Child("Pad", parent);
    AddTriggerBox(pad, floorSize);
    engine::Shape* look = AddLook(pad, engine::ShapeKind::Disc, floorSize, kScreenPad, Vector3(0, 0.02f, 0));
    if (!name.empty()) {
        look->label = name;
        look->labelSize = kPadLabelSize;
    }
    pad->AddComponent<LayerTrigger>()->type = type;
    return pad;
}

GameObject* AddPadArrow(GameObject* parent, Vector3 localPosition) {
    GameObject* arrow = Child("Arrow", parent, localPosition);
    AddLook(arrow, engine::ShapeKind::Sphere, Vector3(0.4f, 0.4f, 0.4f), kArrow);
    arrow->SetActive(false);
    return arrow;
}

// The disc is drawn with a height of 0 and raised by 0.02, which keeps it just above the ground
// instead of in the same plane.
HomeTrigger* AddZone(const std::string& name, GameObject* parent, TriggerState kind, Vector3 localPosition,
                     Vector3 floorSize, Color color) {
    GameObject* zone = Child(name, parent, localPosition);
    AddTriggerBox(zone, floorSize);
    AddLook(zone, engine::ShapeKind::Disc, Vector3(floorSize.x, 0, floorSize.z), color, Vector3(0, 0.02f, 0));
    auto* trigger = zone->AddComponent<HomeTrigger>();
    trigger->triggerId = kind;
    return trigger;
}

// Both renderers start white with alpha 0, so nothing shows although the objects are active. The
// Emoji child is in place before DialogBubble is added.
DialogBubble* AddEmojiBubble(GameObject* figure, const std::string& name) {
    GameObject* bubble = Child(name, figure, Vector3(0, DialogBubble::kRestHeight, 0));
    bubble->AddComponent<engine::SpriteRenderer>()->color = engine::Color(1, 1, 1, 0);
    Child("Emoji", bubble)->AddComponent<engine::SpriteRenderer>()->color = engine::Color(1, 1, 1, 0);
    return bubble->AddComponent<DialogBubble>();
}

// Collider and navigation blocker share one size and centre, so walkers go round just what the
// avatar bumps into. The centre is half the height up: a body 3 high gets 1.5 and stands on its
// origin.
void AddSolid(GameObject* body, Vector3 size) {
    auto* solid = body->AddComponent<engine::BoxCollider>();
    solid->size = size;
    solid->center = Vector3(0, size.y / 2, 0);
    auto* blocker = body->AddComponent<engine::NavMeshBlocker>();
    blocker->size = size;
    blocker->center = solid->center;
}

Builder* AddSite(GameObject* building, Vector3 size, const std::string& icon) {
    // For a building 4 deep, z is -(2 + 2.5 - 1.5) = -3. The pay floor is 1.8 deep and covers -3.9
    // to -2.1, which leaves 0.1 free before the front wall at -2.
    HomeTrigger* pay = AddZone("BuildTrigger", building, TriggerState::Build,
                               Vector3(0, 0, -(size.z / 2 + kPayFront - 1.5f)), kPayFloor, kPay);
    std::vector<engine::Ref<GameObject>> turfs;
    for (int i = 0; i < 2; ++i) {
        // Each turf covers one half of the ground. At a width of 5 the centres lie at -1.25 and
        // 1.25 and each turf is 2.4 wide, so a seam of 0.1 stays open in the middle.
        GameObject* turf = Child("Turf" + std::to_string(i), building, Vector3((i == 0 ? -1 : 1) * size.x / 4, 0, 0));
        AddLook(turf, engine::ShapeKind::Box, Vector3(size.x / 2 - 0.1f, 0.25f, size.z), kTurf, Vector3(0, 0.125f, 0));
        turfs.emplace_back(turf);
    }
    auto* site = building->AddComponent<Builder>();
    site->trigger = pay->transform();
    site->builderPrefab = &SitePrefabs::Sign();
    site->icon = icon;
    site->smokeVfx = &SitePrefabs::Smoke();
    site->turfs = std::move(turfs);
    return site;
}

}  // namespace station_parts
