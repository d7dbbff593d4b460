/*
 * Gives a station object its body and its construction site, with one size taken from the layout
 * piece serving both the solid body and the site.
 */
#include "Scenes/SiteBuildingStation.h"

#include "Home/SeasonLook.h"
#include "Home/SiteBuilding.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/StationParts.h"
#include "engine/core/GameObject.h"

void BuildSiteBuildingStation(engine::GameObject* object, const island_layout::LayoutPiece& piece,
                              SiteBuilding* building, const std::string& icon) {
    const engine::Vector3 size = island_layout::ToVector(piece.size, engine::Vector3(4, 3, 4));
    engine::GameObject* body = station_parts::Child("Body", object);
    // A seasonal piece gets a SeasonLook component and its looks; another piece gets one look in
    // its own colour.
    if (piece.seasonal) {
        body->AddComponent<SeasonLook>();
        island_layout::AddSeasonLooks(body, piece);
    } else {
        island_layout::AddLook(body, piece, island_layout::ToColor(piece.color));
    }
    station_parts::AddSolid(body, size);
    // The building needs this reference to reach the body made here.
    building->body = body;
    station_parts::AddSite(object, size, icon);
}
