/*
 * Places the tutorial's objects on the island and hands them to the tutorial's manager. Small
 * builders make the spirit, the harvester with its pad, the marker and the emoji bubble as
 * separate top-level objects, and BuildGuide stores what they return in the manager's fields.
 * Pieces meant for later start hidden, either inactive or fully transparent, so other code has to
 * reveal them.
 */
#include "Scenes/GuideStation.h"

#include <string>

#include "Home/GuideSpirit.h"
#include "Home/LayerTrigger.h"
#include "Managers/GuideManager.h"
#include "Scenes/StationParts.h"
#include "Tools/DialogBubble.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;
using station_parts::AddLook;
using station_parts::Child;

namespace {

// Beside the submarine's landing, where the avatar first walks to.
const Vector3 kSpiritAt(24, 0, -2);
// Between the landing and the slime field.
const Vector3 kHarvesterAt(-2, 0, 8);
// Used for both the trigger box and the painted disc, so the area that reacts keeps matching the
// area the player sees.
const Vector3 kPadFloor(2.2f, 0, 2.2f);
const Color kSpiritColor = Color::FromRGBA32(0x9A, 0xE8, 0xFF);
const Color kCircleColor(1, 1, 0.6f, 0.5f);
const Color kHarvesterColor = Color::FromRGBA32(0xC8, 0x8A, 0x3A);
const Color kPadColor(0.45f, 0.7f, 1.f, 0.55f);
const Color kMarkerColor = Color::FromRGBA32(0xFF, 0xD5, 0x4A);
constexpr int kHarvesterPad = 5;
constexpr int kEmoji = 6;

// The template is static, so the address the spirit keeps in bublePrefab stays valid however often
// a bubble is made from it.
const engine::Prefab& SpiritBubble() {
    static const engine::Prefab prefab("npc_buble", [](GameObject& root) {
        engine::Shape* look = AddLook(&root, ShapeKind::Label, Vector3(1, 1, 1), Color::white());
        look->label = "!";
        look->labelSize = 48;
        look->labelColor = kMarkerColor;
    });
    return prefab;
}

GuideSpirit* BuildSpirit() {
    GameObject* spirit = GameObject::Create("GuideSpirit");
    spirit->transform()->set_position(kSpiritAt);
    AddLook(Child("Body", spirit, Vector3(0, 1.2f, 0)), ShapeKind::Sphere, Vector3(0.9f, 0.9f, 0.9f), kSpiritColor);
    // Raised 0.02 above the spirit's origin, which keeps the flat disc from lying in the same
    // plane as a floor at that height, where the two would flicker.
    GameObject* circle = Child("circle", spirit, Vector3(0, 0.02f, 0));
    AddLook(circle, ShapeKind::Disc, Vector3(2.4f, 0, 2.4f), kCircleColor);
    circle->SetActive(false);
    auto* component = spirit->AddComponent<GuideSpirit>();
    component->circle = circle;
    component->bublePrefab = &SpiritBubble();
    return component;
}

// The harvester unlock: its model (child 0) and its floor pad, hidden until the spirit has spoken.
GameObject* BuildHarvester() {
    GameObject* harvester = GameObject::Create("GuideHarvester");
    harvester->transform()->set_position(kHarvesterAt);
    // Has to be created before the pad, since the model is expected as child 0.
    GameObject* model = Child("Model", harvester, Vector3(0, 0.6f, 0));
    AddLook(model, ShapeKind::Cylinder, Vector3(0.6f, 1.2f, 0.6f), kHarvesterColor);
    model->AddComponent<engine::Animator>();
    GameObject* pad = Child("Pad", harvester);
    station_parts::AddTriggerBox(pad, kPadFloor);
    AddLook(pad, ShapeKind::Disc, kPadFloor, kPadColor, Vector3(0, 0.02f, 0));
    pad->AddComponent<LayerTrigger>()->type = kHarvesterPad;
    // Switching off the parent hides the model and the pad together and keeps the pad's trigger
    // from firing until the harvester is shown.
    harvester->SetActive(false);
    return harvester;
}

GameObject* BuildMarker() {
    GameObject* marker = GameObject::Create("PointArrow");
    // The look hangs 2.4 above the marker's origin, so the marker itself can be put exactly on a
    // target while its sphere floats overhead.
    AddLook(Child("Look", marker, Vector3(0, 2.4f, 0)), ShapeKind::Sphere, Vector3(0.5f, 0.5f, 0.5f), kMarkerColor);
    marker->SetActive(false);
    return marker;
}

DialogBubble* BuildEmojiBubble() {
    GameObject* bubble = GameObject::Create("DialogBubble");
    // Hidden by an alpha of 0 rather than by switching the object off, so the bubble's component
    // stays active and the sprites appear once their alpha is raised.
    bubble->AddComponent<engine::SpriteRenderer>()->color = Color(1, 1, 1, 0);
    Child("Emoji", bubble)->AddComponent<engine::SpriteRenderer>()->color = Color(1, 1, 1, 0);
    auto* component = bubble->AddComponent<DialogBubble>();
    // Names count from 1 but the list from 0: index 0 holds "emoji_1" and index 5 holds "emoji_6".
    for (int i = 1; i <= kEmoji; ++i) component->emoji.push_back("emoji_" + std::to_string(i));
    return component;
}

}  // namespace

// The manager is added first and its four references are filled straight afterwards, so code that
// runs while the component is being added can't count on them yet.
void BuildGuide() {
    auto* guide = GameObject::Create("GuideManager")->AddComponent<GuideManager>();
    guide->spirit = BuildSpirit();
    guide->harvester = BuildHarvester();
    guide->pointArrow = BuildMarker();
    guide->dialogBubble = BuildEmojiBubble();
}
