/*
 * Assembles partner and traveler figures from plain shapes, and the traveler office from boxes
 * shaded by season. BuildFigure serves both the two prefabs, which run it on the root they are
 * given, and the caged traveler, which is initialised right after. It leaves all models switched
 * off and the agent disabled, so a figure has no visible body until one of its models is
 * activated.
 */
#include "Scenes/PartnerFigureStations.h"

#include <string>

#include "Home/Partner.h"
#include "Home/Traveler.h"
#include "Home/TravelerOffice.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/StationParts.h"
#include "Tools/DialogBubble.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;
using station_parts::AddLook;
using station_parts::Child;

namespace {

constexpr float kFigureRadius = 0.3f;
constexpr float kFigureHeight = 1.2f;
const Color kFaceColour = Color::FromRGBA32(0x2B, 0x2D, 0x42);
const Color kRoofColour = Color::FromRGBA32(0x8D, 0x5A, 0x3B);

// Each traveler in its own colour, so the one freed reads apart from the others.
Color ModelColour(int index, int models) {
    // Spreads the hues evenly and stops short of 1, which would be the same red as 0: with 13
    // models, index 0 gives 0 and index 12 gives about 0.92. The casts keep the division from
    // truncating to 0.
    return Color::HSVToRGB(static_cast<float>(index) / static_cast<float>(models), 0.55f, 0.95f);
}

// The capsule is raised by half its height, 0.6, so that the figure's origin is at its feet. The
// face is a child of the model and is therefore hidden and shown with it.
void BuildModel(GameObject* figure, int index, int models) {
    GameObject* model = Child("Model" + std::to_string(index), figure);
    AddLook(model, ShapeKind::Capsule, Vector3(kFigureRadius * 2, kFigureHeight, kFigureRadius * 2),
            ModelColour(index, models), Vector3(0, kFigureHeight / 2, 0));
    GameObject* face = Child("Face", model, Vector3(0, kFigureHeight * 0.75f, kFigureRadius * 0.8f));
    AddLook(face, ShapeKind::Box, Vector3(0.3f, 0.2f, 0.1f), kFaceColour);
    model->SetActive(false);
}

// The models, the agent and the bubble of a figure of type T.
template <class T>
T* BuildFigure(GameObject& figure) {
    for (int i = 0; i < T::kModels; ++i) BuildModel(&figure, i, T::kModels);
    auto* agent = figure.AddComponent<engine::NavMeshAgent>();
    agent->radius = kFigureRadius;
    agent->set_enabled(false);
    auto* component = figure.AddComponent<T>();
    component->agent = agent;
    component->bubble = station_parts::AddEmojiBubble(&figure);
    return component;
}

}  // namespace

namespace PartnerFigures {

// The prefab is created on the first call and the same object is returned afterwards, so its
// address can be kept. The leading :: picks the class, since this function hides its name inside
// the namespace.
const engine::Prefab& Partner() {
    static const engine::Prefab prefab("PartnerFigure", [](GameObject& root) { BuildFigure<::Partner>(root); });
    return prefab;
}

const engine::Prefab& Traveler() {
    static const engine::Prefab prefab("TravelerFigure", [](GameObject& root) { BuildFigure<::Traveler>(root); });
    return prefab;
}

}  // namespace PartnerFigures

Traveler* BuildTravelerFigure(GameObject* parent) {
    // Opened before the figure is created and held until return, so it spans the building and
    // Init(0) alike.
    engine::Lifecycle::CreationScope scope;
    Traveler* traveler = BuildFigure<Traveler>(*GameObject::Create("Traveler", parent));
    traveler->Init(0);
    return traveler;
}

void BuildTravelerOfficeStation(GameObject* object, const island_layout::LayoutPiece& piece) {
    engine::Lifecycle::CreationScope scope;
    const Vector3 size = island_layout::ToVector(piece.size, Vector3(3, 2.5f, 3));
    GameObject* body = Child("Body", object);
    const Color colour = island_layout::ToColor(piece.color);
    for (int season = 0; season < island_layout::kSeasons; ++season) {
        GameObject* look = Child("Season" + std::to_string(season), body);
        AddLook(look, ShapeKind::Box, size, island_layout::SeasonShade(colour, season), Vector3(0, size.y / 2, 0));
        // The roof is 0.4 wider than the walls, an overhang of 0.2 on each side. Its child starts
        // at the wall top and the box is lifted by half its thickness, so with the default size it
        // fills 2.5 to 2.9.
        AddLook(Child("Roof", look, Vector3(0, size.y, 0)), ShapeKind::Box, Vector3(size.x + 0.4f, 0.4f, size.z + 0.4f),
                island_layout::SeasonShade(kRoofColour, season), Vector3(0, 0.2f, 0));
    }
    // Placed on the body and not on a season's look, so one solid serves all seasons.
    station_parts::AddSolid(body, size);
    object->AddComponent<TravelerOffice>();
}
