// The traveler office shows the look of the island's season only.
#include <gtest/gtest.h>

#include "Home/TravelerOffice.h"
#include "Managers/BuildManager.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/PartnerFigureStations.h"
#include "engine/core/GameObject.h"
#include "support/World.h"

namespace {

// Builds the office once per season and compares each look's active state with the season. In
// season 0, child 0 must be active and the others inactive.
TEST(TravelerOfficeTest, OnlyTheLookOfTheIslandsSeasonShows) {
    for (int season = 0; season < BuildManager::kSeasons; ++season) {
        SCOPED_TRACE(season);
        // Declared inside the loop, so each season starts with a new world and a new BuildManager.
        test::World world;
        engine::GameObject* office = nullptr;
        world.Build([&](engine::Scene&) {
            engine::GameObject::Create("BuildManager")->AddComponent<BuildManager>()->season = season;
            island_layout::LayoutPiece piece;
            piece.name = piece.kind = "TravelerOffice";
            office = engine::GameObject::Create("TravelerOffice");
            BuildTravelerOfficeStation(office, piece);
        });
        // Set again after the build and before the first frame, so that frame runs with this
        // season whatever the build left there.
        BuildManager::Instance()->season = season;
        world.StepFrames(1);
        const engine::GameObject* body = office->GetChild(0);
        // One look per season is asserted first, because the loop below uses the season numbers as
        // child indices.
        ASSERT_EQ(body->childCount(), BuildManager::kSeasons);
        for (int look = 0; look < BuildManager::kSeasons; ++look)
            EXPECT_EQ(body->GetChild(look)->activeSelf(), look == season) << "look " << look;
    }
}

}  // namespace
