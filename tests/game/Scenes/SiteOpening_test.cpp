// A construction site opening on the island while screens are up: the star level-up screen makes
// it wait its turn in the presentation queue, and a watched opening closes the building screens.
#include <gtest/gtest.h>

#include "Home/Builder.h"
#include "Home/CropOffice.h"
#include "Home/IslandRoster.h"
#include "UI/LevelStarUpLayer.h"
#include "UI/OfficeLayer.h"
#include "engine/core/GameObject.h"
#include "support/HomeScreenWorld.h"

namespace {

class SiteOpeningTest : public homescreens::HomeScreenTest {
protected:
    // The mine office, locked on a returning player's first island.
    CropOffice& office() { return *IslandRoster::Current().cropOffice; }
    Builder& site() { return *office().GetComponent<Builder>(); }
};

TEST_F(SiteOpeningTest, UnderTheStarLevelUpScreenTheOpeningWaitsForTheQueue) {
    ASSERT_EQ(office().stage, BuildStage::Locked);
    router().OpenLevelStarUpLayer();
    world.StepFrames(1);
    ASSERT_TRUE(router().levelStarUpLayer->gameObject()->activeSelf());
    const std::size_t queued = home().tweenCallbacks.size();
    site().OpenBuild(false, true);
    world.Step(2);
    EXPECT_EQ(office().stage, BuildStage::Locked);
    ASSERT_EQ(home().tweenCallbacks.size(), queued + 1);

    router().levelStarUpLayer->gameObject()->SetActive(false);
    router().OpenMineLayer();
    world.Step(0.5f);
    while (home().tweenCallbacks.size() > queued) home().DoCallBack();
    world.Step(3);
    EXPECT_EQ(office().stage, BuildStage::BuildSite) << "opened in its turn";
    EXPECT_FALSE(router().officeLayer->IsOpen()) << "as a watched opening, whatever the first call asked";
}

TEST_F(SiteOpeningTest, AWatchedOpeningClosesTheOpenBuildingScreens) {
    router().OpenMineLayer();
    world.Step(0.5f);
    ASSERT_TRUE(router().officeLayer->IsOpen());
    site().OpenBuild(true, false);
    world.Step(1);
    EXPECT_FALSE(router().officeLayer->IsOpen());
    world.Step(3);
    EXPECT_EQ(office().stage, BuildStage::BuildSite);
    EXPECT_EQ(router().layerCount, 0);
}

TEST_F(SiteOpeningTest, AnUnwatchedOpeningLeavesThemOpen) {
    router().OpenMineLayer();
    world.Step(0.5f);
    site().OpenBuild(false, true);
    world.Step(2);
    EXPECT_TRUE(router().officeLayer->IsOpen());
    EXPECT_EQ(office().stage, BuildStage::BuildSite);
}

}  // namespace
