/*
 * Turns an existing GameObject into one of the island's fixed buildings, taking measures from its
 * layout piece. Each public builder first opens a CreationScope that lasts to the end of the
 * function, so child objects, looks and components are added, and any fields assigned, while it is
 * open. Looks come from the shared layout and station helpers, while the gameplay component sits
 * on the station object, or, for the gates, on the door or the body. The two gates share one door
 * helper; the other builders do not depend on each other and keep no state.
 */
#include "Scenes/FixedBuildingStations.h"

#include "Home/CustomerOffice.h"
#include "Home/EmpireOffice.h"
#include "Home/ExitGate.h"
#include "Home/Fountain.h"
#include "Home/HingeDoor.h"
#include "Home/SeasonLook.h"
#include "Home/Tablet.h"
#include "Home/TechBuilding.h"
#include "Home/Tent.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/SiteBuildingStation.h"
#include "Scenes/StationParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiBuilder.h"

using engine::GameObject;
using engine::Vector3;
using station_parts::Child;

namespace {

const engine::Color kSignColour = engine::Color::FromRGBA32(0xF2, 0xC1, 0x4E);
const engine::Color kSnowColour = engine::Color::FromRGBA32(0xF4, 0xF8, 0xFF);
const engine::Color kDoorColour = engine::Color::FromRGBA32(0x8A, 0x5A, 0x3A);
const engine::Color kWaterColour = engine::Color::FromRGBA32(0x6F, 0xC8, 0xF0);
// Shrinks canvas units to world units: the 400 by 90 name text becomes 2.4 by 0.54.
constexpr float kWorldTextScale = 0.006f;

// A door hanging at the left post of a gate `size` big, swinging on its hinge for the avatar.
HingeDoor* AddDoor(GameObject* parent, Vector3 size) {
    // The hinge is half a door width left of the gate's middle. For a gate 4 wide and 3 high it
    // stands at x = -1 and carries a panel 2 wide and 1.8 high.
    GameObject* hinge = Child("Door", parent, Vector3(-size.x / 4, 0, -0.6f));
    // The half turn makes the hinge's local -x point to the gate's +x. The panel's offset of -1
    // therefore lands at x = 0, and the closed door spans -1 to 1. Change the turn and the offset
    // together.
    hinge->transform()->set_localEulerAngles(Vector3(0, 180, 0));
    station_parts::AddLook(hinge, engine::ShapeKind::Box, Vector3(size.x / 2, size.y * 0.6f, 0.15f), kDoorColour,
                           Vector3(-size.x / 4, size.y * 0.3f, 0));
    // Square about the hinge, so the swing does not move it off the avatar.
    station_parts::AddTriggerBox(hinge, Vector3(size.x, 0, size.x));
    // The component is returned so that a caller can reach the door object and add more to it.
    return hinge->AddComponent<HingeDoor>();
}

}  // namespace

void BuildCustomerOfficeStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    // Added before the shared site setup, which takes the office as an argument.
    auto* office = object->AddComponent<CustomerOffice>();
    BuildSiteBuildingStation(object, piece, office, "icon_customer");
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(3, 3, 3));
    // The sign hangs 0.8 above the building's height, so at 3.8 for a size of 3.
    GameObject* uiSet = Child("UiSet", object, Vector3(0, size.y + 0.8f, 0));
    station_parts::AddLook(uiSet, engine::ShapeKind::Disc, Vector3(1.2f, 0, 1.2f), kSignColour)->label = "Customers";
    office->uiSet = uiSet;
}

void BuildTabletStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    island_layout::AddSeasonLooks(object, piece);
    // The name is built empty, and its Text is handed to Tablet below, so the node name must match
    // the Get call.
    const engine::ui::Built sign = engine::ui::WorldCanvas("NameCanvas").Children({
        engine::ui::Text("txtName", "", 56).Size(400, 90).Color(engine::Color::white())
            .Outline(engine::Color::black()).Shadow(engine::Color::black(), {3, -3}),
    }).Build(object);
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(3, 1, 0.5f));
    sign.root()->transform()->set_localPosition(Vector3(0, size.y + 0.6f, 0));
    sign.root()->transform()->set_localScale(Vector3::one() * kWorldTextScale);
    object->AddComponent<Tablet>()->txtName = sign.Get<engine::Text>("txtName");
}

void BuildTentStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(3, 2, 3));
    GameObject* body = Child("Body", object);
    // Snow is a child of Body, so it moves and hides with it. The slab is 0.2 larger than the tent
    // both ways, an overhang of 0.1 on each side.
    GameObject* snow = Child("Snow", body, Vector3(0, size.y, 0));
    station_parts::AddLook(snow, engine::ShapeKind::Box, Vector3(size.x + 0.2f, 0.2f, size.z + 0.2f), kSnowColour);
    island_layout::AddLook(body, piece, island_layout::ToColor(piece.color));
    object->AddComponent<Tent>();
}

void BuildEnterGateStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    GameObject* body = Child("Body", object);
    body->AddComponent<SeasonLook>();
    island_layout::AddSeasonLooks(body, piece);
    // The door hangs from the station object, beside Body, so a change of the body's look leaves
    // it alone.
    AddDoor(object, island_layout::ToVector(piece.size, Vector3(4, 3, 0.5f)));
}

void BuildExitGateStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    island_layout::AddSeasonLooks(Child("Body", object), piece);
    // ExitGate goes on the door object itself, next to HingeDoor, and not on the station root or
    // on Doorway.
    AddDoor(Child("Doorway", object), island_layout::ToVector(piece.size, Vector3(4, 3, 0.5f)))
        ->gameObject()->AddComponent<ExitGate>();
}

void BuildFountainStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    island_layout::AddSeasonLooks(object, piece);
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(3, 1, 3));
    // The water stands in every season, after the four season models.
    GameObject* water = Child("Water", object, Vector3(0, size.y, 0));
    // The disc takes 0.8 of the basin: 2.4 across for a size of 3, leaving a rim of 0.3 all round.
    station_parts::AddLook(water, engine::ShapeKind::Disc, Vector3(size.x * 0.8f, 0, size.z * 0.8f), kWaterColour);
    station_parts::AddSolid(object, size);
    object->AddComponent<Fountain>();
}

void BuildTechBuildingStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    GameObject* body = Child("Body", object);
    island_layout::AddSeasonLooks(body, piece);
    // Looks and solid both sit on Body, while the component stays on the root.
    station_parts::AddSolid(body, island_layout::ToVector(piece.size, Vector3(4, 3, 4)));
    object->AddComponent<TechBuilding>();
}

void BuildEmpireOfficeStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    island_layout::AddSeasonLooks(object, piece);
    station_parts::AddSolid(object, island_layout::ToVector(piece.size, Vector3(4, 3, 4)));
    object->AddComponent<EmpireOffice>();
}
