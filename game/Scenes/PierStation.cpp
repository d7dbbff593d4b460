/*
 * Assembles the pier in its own local frame, with x centred on the deck and the shore end at
 * negative z. The visible parts go on named children of the given object, then a Pier component is
 * added and handed the pad, the stage and two sounds. The construction site is added last, after
 * the pier's own children, because their order matters to the pier.
 */
#include "Scenes/PierStation.h"

#include <string>

#include "Home/Pier.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/StationParts.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;
using station_parts::AddLook;
using station_parts::Child;

namespace {

const Color kBoat = Color::FromRGBA32(0xE0, 0x5A, 0x47);
const Color kSail = Color::FromRGBA32(0xF4, 0xF1, 0xE8);
const Vector3 kBoatSize(3.2f, 1.4f, 4.5f);
constexpr int kMapPad = 12;
constexpr int kSpotsPerRow = 6;
constexpr float kSpotPitch = 0.9f;
constexpr float kSpotSide = 3.f;

}  // namespace

void BuildPierStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    // Positions along the deck are measured from its half length. At size.z = 10 the boat sits at
    // z = 5 - 2.25 = 2.75, so its far end is flush with the deck's.
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(3, 0.4f, 10));
    // Its own children first, in the order the pier takes them: boat, pad, deck, spots, start.
    GameObject* boat = Child("Boat", object, Vector3(0, 0, size.z / 2 - kBoatSize.z / 2));
    AddLook(boat, ShapeKind::Box, kBoatSize, kBoat, Vector3(0, kBoatSize.y / 2, 0));
    GameObject* sail = Child("Sail", boat, Vector3(0, kBoatSize.y, 0));
    AddLook(sail, ShapeKind::Box, Vector3(0.2f, 2.2f, 2.f), kSail, Vector3(0, 1.1f, 0));
    GameObject* spray = Child("Spray", boat, Vector3(0, 0, -kBoatSize.z / 2));
    AddLook(spray, ShapeKind::Disc, Vector3(3.5f, 0, 1.5f), Color(1, 1, 1, 0.5f));

    GameObject* uiSet = Child("UiSet", object, Vector3(0, 0, -size.z / 2 + 1.5f));
    station_parts::AddScreenPad(uiSet, kMapPad, "IslandMap");

    GameObject* deck = Child("Deck", object);
    island_layout::AddLook(deck, piece, island_layout::ToColor(piece.color));
    island_layout::AddGround(deck, piece);

    // Places only: six a side along the shore end of the deck, from the pad outwards.
    GameObject* spots = Child("PartnerNode", object);
    // Spots 0 to 5 stand at x = -3, later ones at x = 3. On a deck 10 long, k = 7 gives k % 6 = 1
    // and z = -5 + 1 + 0.9 = -3.1.
    for (int k = 0; k < Pier::kSpots; ++k) {
        const float side = k < kSpotsPerRow ? -1.f : 1.f;
        const float along = -size.z / 2 + 1.f + kSpotPitch * static_cast<float>(k % kSpotsPerRow);
        Child("Spot" + std::to_string(k), spots, Vector3(side * kSpotSide, 0, along));
    }
    // Off to the side of the deck: at a width of 3 this is x = 6, while the deck's edge is at 1.5.
    Child("PartnerStart", object, Vector3(2 * size.x, 0, -size.z / 2 + 2.f));

    auto* pier = object->AddComponent<Pier>();
    pier->uiSet = uiSet;
    pier->payPoint = uiSet->transform();
    pier->stage = piece.stage;
    engine::AudioClips& clips = engine::AudioClips::Current();
    pier->boatSound = clips.Get("boat_horn");
    pier->whistleSound = clips.Get("boat_whistle");
    station_parts::AddSite(object, size, "icon_pier");
}
