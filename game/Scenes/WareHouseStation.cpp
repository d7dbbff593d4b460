/*
 * Builds the visible parts, trigger zones and components of two home stations under an object that
 * the caller has already placed. Both builders derive the positions of zones and bodies from the
 * layout piece's size, so these move together when the size changes. The warehouse builder also
 * fills the lists and arrays of ProductWareHouse, indexed by product kind or by waiting spot,
 * while Trush is added without being handed any references.
 */
#include "Scenes/WareHouseStation.h"

#include <array>

#include "Home/HomeTrigger.h"
#include "Home/ProductWareHouse.h"
#include "Home/Trush.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/StationParts.h"
#include "UI/WareBubble.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshMarks.h"
#include "engine/physics/Collider.h"
#include "engine/render/Shape.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;

namespace {

using namespace station_parts;

// The product kinds' colours, as their tokens show them (Gain3, Gain4, Gain5).
const std::array<Color, ProductWareHouse::kKinds> kKindColours{
    Color::FromRGBA32(0xE8, 0x6A, 0x5A), Color::FromRGBA32(0x6A, 0x8C, 0xE8), Color::FromRGBA32(0xB0, 0x70, 0xD8)};
const Color kLock(0.35f, 0.35f, 0.38f, 0.9f);
const Color kSpot(1.f, 1.f, 1.f, 0.35f);
const Color kZone(0.95f, 0.85f, 0.3f, 0.4f);
const Color kDigit = Color::white();
const Color kSnow(0.96f, 0.97f, 1.f);

// The digits' holder is scaled up so that its digits, a quarter unit apart, read from above.
constexpr float kDigitHolderScale = 3.f;
constexpr float kDigitSize = 28;

// Icon, display spot and digits of product kind k along the roof's front edge.
void BuildKindDisplay(ProductWareHouse* house, GameObject* display, int k) {
    // Centres the kinds on the front edge: k = 0, 1, 2 gives x = -1.8, 0, 1.8.
    const float x = (static_cast<float>(k) - 1.f) * 1.8f;
    GameObject* icon = Child("Icon", display, Vector3(x, 0, 0));
    AddLook(icon, ShapeKind::Box, Vector3(0.9f, 0.15f, 0.9f), kKindColours[k]);
    // The lock is a little wider than the icon, 1.0 against 0.9, so that it covers it. The house
    // is not given the lock itself; it hangs under the icon that is stored.
    GameObject* lock = Child("Lock", icon, Vector3(0, 0.1f, 0));
    AddLook(lock, ShapeKind::Box, Vector3(1.f, 0.1f, 1.f), kLock);
    house->icons[k] = icon;

    GameObject* spot = Child("GainNode", display, Vector3(x, 0.3f, 0));
    AddLook(spot, ShapeKind::Disc, Vector3(0.7f, 0, 0.7f), kKindColours[k]);
    house->gainNodes[k] = spot;

    GameObject* holder = Child("NumNode", spot, Vector3(0, 0.6f, 0));
    // At scale 3, digits a quarter unit apart end up 0.75 apart. Three of them then span 1.5
    // between the outer centres, less than the 1.8 between two kinds.
    holder->transform()->set_localScale(Vector3::one() * kDigitHolderScale);
    for (int j = 0; j < ProductWareHouse::kDigits; ++j) {
        GameObject* digit = Child("Num", holder);
        engine::Shape* look = AddLook(digit, ShapeKind::Label, Vector3::one(), kDigit);
        look->labelSize = kDigitSize;
        look->labelColor = kDigit;
        // Digits start hidden and without text. They share one name and the house gets just their
        // holder, so their order under it is what tells them apart.
        digit->SetActive(false);
    }
    house->numNodes[k] = holder;
}

}  // namespace

void BuildWareHouseStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(6, 3, 5));
    // With a size of 6 x 3 x 5, halfX is 3 and halfZ 2.5. The input zone is then centred at x =
    // -4.6 and ends at -3.2, 0.2 clear of the wall.
    const float halfX = size.x / 2;
    const float halfZ = size.z / 2;

    object->AddComponent<WareBubble>();
    auto* house = object->AddComponent<ProductWareHouse>();

    GameObject* body = Child("Body", object);
    island_layout::AddSeasonLooks(body, piece);
    AddSolid(body, size);
    // Carriers drop products on the west side, facing one of three points along the wall.
    AddZone("TriggerIn", object, TriggerState::WarehouseIn, Vector3(-halfX - 1.6f, 0, 0), Vector3(2.8f, 0, 3.6f), kZone);
    // These are world positions taken once, so the object must already stand in its final place;
    // moving it later would leave the points behind.
    for (float z : {-1.4f, 0.f, 1.4f}) house->pointList.push_back(object->transform()->TransformPoint(Vector3(-halfX, 0, z)));

    // Customers wait south of it, facing it; spot 0 is where a customer stands when all are held.
    const std::array<Vector3, 4> spots{Vector3(halfX + 1.5f, 0, -halfZ - 2.5f), Vector3(-1.8f, 0, -halfZ - 1.5f),
                                       Vector3(0, 0, -halfZ - 1.5f), Vector3(1.8f, 0, -halfZ - 1.5f)};
    // The index in uiSets follows the order of the array above, so the overflow spot has to stay
    // first.
    for (const Vector3& at : spots) {
        GameObject* marker = Child("UISet", object, at);
        AddLook(marker, ShapeKind::Disc, Vector3(1.1f, 0, 1.1f), kSpot, Vector3(0, 0.02f, 0));
        house->uiSets.emplace_back(marker);
    }

    GameObject* display = Child("Display", object, Vector3(0, size.y + 0.1f, -halfZ + 0.6f));
    for (int k = 0; k < ProductWareHouse::kKinds; ++k) BuildKindDisplay(house, display, k);
}

void BuildTrushStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(1.5f, 1.5f, 1.5f));
    GameObject* body = Child("Body", object);
    island_layout::AddLook(body, piece, island_layout::ToColor(piece.color));
    AddSolid(body, size);
    GameObject* snow = Child("Snow", body, Vector3(0, size.y, 0));
    // The cap is five percent wider than the can, so it overhangs the rim. Its lift of 0.075 is
    // half its thickness, which rests it on the top.
    AddLook(snow, ShapeKind::Cylinder, Vector3(size.x * 1.05f, 0.15f, size.z * 1.05f), kSnow, Vector3(0, 0.075f, 0));
    // For a can 1.5 deep the zone is centred at z = -2.15 and spans -3.25 to -1.05, 0.3 clear of
    // the can.
    AddZone("TriggerIn", object, TriggerState::Trush, Vector3(0, 0, -size.z / 2 - 1.4f), Vector3(2.4f, 0, 2.2f), kZone);
    object->AddComponent<Trush>();
}
