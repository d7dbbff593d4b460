/*
 * Builds the stations that visitors and traders use: boat, cashier, waiting point, airport, order
 * office and gem merchant. Each public function opens a creation scope, fills the given object
 * with child objects, looks and triggers, and adds the station's component with its references,
 * sounds and bubble templates. Boat and airport share BuildVisitor for their figures, and four of
 * the stations share the FillBubble template. Sizes come from the layout piece or a fallback, and
 * pads and planes are placed from that size.
 */
#include "Scenes/CustomerStations.h"

#include <array>
#include <string>

#include "Home/Airport.h"
#include "Home/Cashier.h"
#include "Home/CashierPad.h"
#include "Home/CustomPoint.h"
#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Home/CustomerBubble.h"
#include "Home/GemMerchant.h"
#include "Home/HomeTrigger.h"
#include "Home/MerchantTrigger.h"
#include "Home/OrderOffice.h"
#include "Home/TimeBubble.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/SiteBuildingStation.h"
#include "Scenes/StationParts.h"
#include "Tools/DialogBubble.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

using namespace station_parts;

// Five boat-customer looks, then five trader looks.
const std::array<Color, Customer::kLooks> kLookColours{
    Color::FromRGBA32(0xE0, 0x7A, 0x5F), Color::FromRGBA32(0x81, 0xB2, 0x9A), Color::FromRGBA32(0xF2, 0xCC, 0x8F),
    Color::FromRGBA32(0x3D, 0x40, 0x5B), Color::FromRGBA32(0xA8, 0x8B, 0xC7), Color::FromRGBA32(0x5E, 0x8C, 0xB8),
    Color::FromRGBA32(0xC9, 0x6B, 0x8E), Color::FromRGBA32(0x8D, 0xA3, 0x4F), Color::FromRGBA32(0xD9, 0x9A, 0x4E),
    Color::FromRGBA32(0x6C, 0x75, 0x7D)};
const Color kBox = Color::FromRGBA32(0xC8, 0x9B, 0x6A);
const Color kPad(0.95f, 0.85f, 0.3f, 0.4f);
const Color kWake(1, 1, 1, 0.5f);
const Color kFill = Color::FromRGBA32(0x5C, 0xC8, 0x6A);
constexpr float kFigureHeight = 1.6f;
// Used for both the drawn capsule, 0.7 wide, and the navigation agent, so a visitor takes up the
// room it appears to.
constexpr float kFigureRadius = 0.35f;
// The avatar serves from the counter's camera side.
const Vector3 kPadAt(0, 0, -2.4f);
// Centred at -2.4 and 2.2 deep, the pad spans z from -3.5 to -1.3; a counter of the fallback depth
// 2 ends at -1, which leaves 0.3 between them.
const Vector3 kPadSize(2.4f, 0, 2.2f);
const Color kPlane = Color::FromRGBA32(0xE9, 0xEC, 0xEF);
const Color kGem = Color::FromRGBA32(0x56, 0xCF, 0xE1);
const Vector3 kScreenPadFloor(2.2f, 0, 1.6f);
// Screen pads as the home router numbers them.
constexpr int kTradePad = 4;
constexpr int kOrderPad = 13;
const Vector3 kGemAt(0, 2.6f, 0);
const Vector3 kPointFloor(3, 0, 3);
// Added to the whole width and depth, so the zone reaches 2 beyond each side: a building of 8 by 6
// gets a zone of 12 by 10.
constexpr float kZoneMargin = 4;

// Two flags span four states, and each transition answers to one flag. When both change at once,
// as from Idle to CarryWalk, the figure passes through Walk or CarryIdle on its way. A new state
// needs ways in and out for both flags.
std::shared_ptr<const engine::AnimatorController> VisitorAnimation() {
    return engine::AnimatorController::Builder()
        .Bool("IsMove")
        .Bool("IsBox")
        .State("Idle", 1.f).Loop()
        .State("Walk", 0.6f).Loop()
        .State("CarryIdle", 1.f).Loop()
        .State("CarryWalk", 0.6f).Loop()
        .Transition("Idle", "Walk").If("IsMove")
        .Transition("Walk", "Idle").IfNot("IsMove")
        .Transition("Idle", "CarryIdle").If("IsBox")
        .Transition("Walk", "CarryWalk").If("IsBox")
        .Transition("CarryIdle", "CarryWalk").If("IsMove")
        .Transition("CarryWalk", "CarryIdle").IfNot("IsMove")
        .Transition("CarryIdle", "Idle").IfNot("IsBox")
        .Transition("CarryWalk", "Walk").IfNot("IsBox")
        .Build();
}

// A round bubble for the world canvas whose child 0 is a radial fill; it starts shrunk away.
const engine::Prefab& FillBubble() {
    // The fill image must stay child 0, because the next steps and the bubble's users find it by
    // position. The zero scale hides a fresh bubble until its user scales it up.
    static const engine::Prefab bubble("FillBubble", [](GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        ui::Image("Fill", "bubble_round").Size(110, 110).Color(kFill).Build(&root);
        if (auto* fill = root.GetChild(0)->GetComponent<engine::Image>()) fill->type = engine::Image::Type::Filled;
        root.transform()->set_localScale(Vector3::zero());
    });
    return bubble;
}

// Both moves start from Parked and return there when they have played to the end, an exit time of
// 1 being the whole state. A departure therefore can't cut into a landing: the plane has to be
// parked first.
std::shared_ptr<const engine::AnimatorController> PlaneAnimation() {
    return engine::AnimatorController::Builder()
        .Trigger("come")
        .Trigger("leave")
        .State("Parked", 1.f).Loop()
        .State("Landing", 2.5f)
        .State("TakeOff", 3.f)
        .Transition("Parked", "Landing").If("come")
        .Transition("Landing", "Parked").ExitTime(1.f)
        .Transition("Parked", "TakeOff").If("leave")
        .Transition("TakeOff", "Parked").ExitTime(1.f)
        .Build();
}

// A placeholder figure: child 0 its body, child 1 its hands, where the box sits.
void BuildLook(GameObject* visitor, int index) {
    GameObject* look = Child("Look" + std::to_string(index), visitor);
    GameObject* figure = Child("Body", look);
    AddLook(figure, ShapeKind::Capsule, Vector3(2 * kFigureRadius, kFigureHeight, 2 * kFigureRadius),
            kLookColours[static_cast<std::size_t>(index)], Vector3(0, kFigureHeight / 2, 0));
    // Set 0.4 forward, just outside the body's radius of 0.35, so that the spot isn't buried in
    // the capsule.
    Child("Hands", look, Vector3(0, 1.f, 0.4f));
    look->AddComponent<engine::Animator>()->set_controller(VisitorAnimation());
    // Every look starts hidden, so a visitor has no visible figure until one of them is switched
    // on.
    look->SetActive(false);
}

// Type 0 is the boat's customer and 1 the airport's trader. All the looks are built for either
// type, and before anything else, so that a look's number is also its child index; add new
// children after them.
Customer* BuildVisitor(GameObject* parent, int type) {
    GameObject* object = Child("Customer", parent);
    for (int i = 0; i < Customer::kLooks; ++i) BuildLook(object, i);
    GameObject* plate = Child("Plate", object);
    AddLook(plate, ShapeKind::Box, Vector3(0.6f, 0.3f, 0.6f), kBox);
    plate->SetActive(false);
    auto* agent = object->AddComponent<engine::NavMeshAgent>();
    agent->radius = kFigureRadius;
    // An enabled agent takes charge of its object's position, and the visitor has yet to be
    // placed, so the agent stays off until it is needed.
    agent->set_enabled(false);
    auto* customer = object->AddComponent<Customer>();
    customer->type = type;
    customer->plate = plate;
    customer->bubble = station_parts::AddEmojiBubble(object);
    customer->customerBubbleTemplate = &CustomerBubble::Template();
    return customer;
}

}  // namespace

// CustomerBoat is given only its horn sound here and no pointers to the hull, visitor, seat or
// wake, so treat the names and order of these children as fixed.
void BuildCustomerBoatStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    island_layout::AddLook(Child("Hull", object), piece, island_layout::ToColor(piece.color));
    BuildVisitor(object, 0);
    Child("Seat", object);
    GameObject* wake = Child("Wake", object, Vector3(0, 0, -3.5f));
    AddLook(wake, ShapeKind::Disc, Vector3(2.5f, 0, 3.f), kWake);
    auto* boat = object->AddComponent<CustomerBoat>();
    boat->boatSound = engine::AudioClips::Current().Get("boat_horn");
}

void BuildCashierStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    // Its queue and throw are laid out along the world's axes.
    object->transform()->set_localRotation(engine::Quaternion::identity());
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(3, 1.2f, 2));
    GameObject* body = Child("Body", object);
    island_layout::AddSeasonLooks(body, piece);
    AddSolid(body, size);
    GameObject* box = Child("Box", object);
    AddLook(box, ShapeKind::Box, Vector3(0.6f, 0.4f, 0.6f), kBox);
    box->AddComponent<engine::Animator>();
    box->SetActive(false);
    // The pad and the cashier refer to each other: the cashier keeps the trigger, and a CashierPad
    // on the pad's object leads back to the cashier. Both must exist before the links are set.
    HomeTrigger* pad = AddZone("TriggerCashier", object, TriggerState::Cashier, kPadAt, kPadSize, kPad);
    auto* cashier = object->AddComponent<Cashier>();
    pad->gameObject()->AddComponent<CashierPad>()->cashier = cashier;
    cashier->trigger = pad;
    cashier->box = box->transform();
    cashier->body = body->transform();
    cashier->boxSound = engine::AudioClips::Current().Get("box_drop");
    cashier->bubbleTemplate = &FillBubble();
}

// The point's look and its trigger of 3 by 3 sit on the object itself, so they share its position.
void BuildCustomPointStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    island_layout::AddLook(object, piece, island_layout::ToColor(piece.color));
    AddTriggerBox(object, kPointFloor);
    auto* point = object->AddComponent<CustomPoint>();
    point->bubbleTemplate = &FillBubble();
    point->timeBubbleTemplate = &TimeBubble::Template();
}

void BuildAirportStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    // The component comes first because the shared site building code takes it as an argument.
    auto* airport = object->AddComponent<Airport>();
    BuildSiteBuildingStation(object, piece, airport, "icon_airport");
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(8, 1, 6));
    // The avatar near the airport sees the time to the next plane.
    AddTriggerBox(object, Vector3(size.x + kZoneMargin, 0, size.z + kZoneMargin));
    // The screen pad lies one unit in front of the building: a depth of 6 puts it at z -4.
    GameObject* uiSet = Child("UiSet", object, Vector3(0, 0, -(size.z / 2 + 1)));
    AddScreenPad(uiSet, kTradePad, "Airport");
    airport->uiSet = uiSet;
    // The plane stands beside the building, where the trader gets off.
    GameObject* plane = Child("Plane", object, Vector3(size.x / 2 + 3, 0, 0));
    GameObject* model = Child("Model", plane);
    AddLook(model, ShapeKind::Box, Vector3(3, 1.2f, 4), kPlane, Vector3(0, 0.6f, 0));
    // The animator sits on the model, while Airport gets the transform of its parent, so animating
    // the model and placing the plane stay separate.
    model->AddComponent<engine::Animator>()->set_controller(PlaneAnimation());
    plane->SetActive(false);
    airport->plane = plane->transform();
    Customer* trader = BuildVisitor(object, 1);
    // Copying the local position works because the plane and the trader are children of the same
    // object. Both start hidden.
    trader->transform()->set_localPosition(plane->transform()->localPosition());
    trader->gameObject()->SetActive(false);
    airport->customer = trader;
    airport->bubble = station_parts::AddEmojiBubble(object);
    airport->cdBubbleTemplate = &FillBubble();
    airport->timeBubbleTemplate = &TimeBubble::Template();
}

void BuildOrderOfficeStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    // As with the airport, the office must exist before the site building is made around it.
    auto* office = object->AddComponent<OrderOffice>();
    BuildSiteBuildingStation(object, piece, office, "icon_order");
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(4, 3, 4));
    GameObject* uiSet = Child("UiSet", object, Vector3(0, 0, -(size.z / 2 + 1)));
    AddScreenPad(uiSet, kOrderPad, "Order office");
    office->uiSet = uiSet;
}

void BuildGemMerchantStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    island_layout::AddLook(object, piece, island_layout::ToColor(piece.color));
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(2, 2, 2));
    auto* merchant = object->AddComponent<GemMerchant>();
    GameObject* gem = Child("GemBubble", object, kGemAt);
    AddLook(gem, ShapeKind::Sphere, Vector3(0.7f, 0.7f, 0.7f), kGem);
    // A child of the bubble, so hiding or scaling the bubble takes the gem along.
    AddLook(Child("Gem", gem), ShapeKind::Box, Vector3(0.35f, 0.35f, 0.35f), Color::white());
    merchant->gemBubble = gem->transform();
    merchant->bubbleTemplate = &FillBubble();
    // For a depth of 2 the pad's centre is at z -2, and its 1.6 of depth ends at -1.2, just short
    // of the merchant's front at -1.
    GameObject* pad = Child("Pad", object, Vector3(0, 0, -(size.z / 2 + 1)));
    AddTriggerBox(pad, kScreenPadFloor);
    // Raised by 0.02 so the flat disc doesn't flicker against ground at the same height.
    AddLook(pad, ShapeKind::Disc, kScreenPadFloor, kPad, Vector3(0, 0.02f, 0));
    // This pad reports to the merchant directly, where the airport and the order office use
    // numbered screen pads.
    pad->AddComponent<MerchantTrigger>()->merchant = merchant;
}
