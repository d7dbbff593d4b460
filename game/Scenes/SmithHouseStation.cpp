#include "Scenes/SmithHouseStation.h"

#include "Home/SmithHouse.h"
#include "Home/TicketObject.h"
#include "Home/TicketTrigger.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/SiteBuildingStation.h"
#include "Scenes/StationParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/render/Shape.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;

namespace {

using namespace station_parts;

const Color kYardPad(0.95f, 0.75f, 0.3f, 0.4f);
const Color kTicket = Color::FromRGBA32(0xF2, 0xB1, 0x3A);
const Vector3 kYardFloor(2.4f, 0, 2.2f);
const Vector3 kTicketSize(0.45f, 0.08f, 0.6f);
constexpr float kStripHeight = 1.2f;  // above the roof
constexpr int kForgePad = 7;           // the router's forge screen
constexpr float kPadFront = 1.f;       // where the site's pay zone stood

// The yard: child 0 the pad, then the 36 tickets the house lays out pile by pile.
GameObject* BuildYard(GameObject* object, Vector3 size) {
    GameObject* yard = Child("Yard", object, Vector3(size.x / 2 + kYardFloor.x / 2 + 0.5f, 0, 0));
    GameObject* pad = Child("Pad", yard);
    AddTriggerBox(pad, kYardFloor);
    AddLook(pad, ShapeKind::Disc, kYardFloor, kYardPad, Vector3(0, 0.02f, 0));
    pad->AddComponent<TicketTrigger>();
    for (int i = 0; i < SmithHouse::kMaxPiles; ++i) {
        GameObject* ticket = Child("Ticket" + std::to_string(i), yard);
        AddLook(ticket, ShapeKind::Box, kTicketSize, kTicket);
        ticket->AddComponent<TicketObject>();
        ticket->SetActive(false);
    }
    yard->SetActive(false);
    return yard;
}

}  // namespace

void BuildSmithHouseStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    auto* house = object->AddComponent<SmithHouse>();
    BuildSiteBuildingStation(object, piece, house, "icon_smith");
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(5, 3, 4));
    house->yard = BuildYard(object, size);
    // The forge's pad stands before the door once the house is built.
    GameObject* forgeSet = Child("ForgeSet", object, Vector3(0, 0, -(size.z / 2 + kPadFront)));
    AddScreenPad(forgeSet, kForgePad, "Forge");
    house->forgeSet = forgeSet;
    house->stripHeight = size.y + kStripHeight;
}
