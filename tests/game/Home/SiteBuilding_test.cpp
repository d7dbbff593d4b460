// The pence-built buildings that are only their building for now: the smith house, the airport
// and the order office on the real island.
#include <functional>

#include <gtest/gtest.h>

#include "Home/Airport.h"
#include "Home/Builder.h"
#include "Home/OrderOffice.h"
#include "Home/SmithHouse.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveManager.h"
#include "engine/core/GameObject.h"
#include "support/HomeIslandWorld.h"

namespace {

using engine::BigDecimal;

// One row per building. Both lookups are functions rather than stored values because a test can
// open the island twice and must fetch the building anew each time.
struct SiteCase {
    const char* name;
    std::function<SiteBuilding*(BuildManager&)> building;
    std::function<int(SaveManager&)> savedStage;  // the record that keeps its stage
    friend void PrintTo(const SiteCase& c, std::ostream* os) { *os << c.name; }
};

constexpr int kNoRecord = -9;  // its record comes with its feature

class SiteBuildingTest : public ::testing::TestWithParam<SiteCase> {
protected:
    // Opens the island in the fixture's world and marks the guide as over before fetching the
    // building. A test may call it again after a save to play a restart; from then on it uses only
    // the pointer returned last.
    SiteBuilding* OpenPastTutorial() {
        hometest::OpenIsland(world);
        SaveManager::Instance()->guide = GuideMeta{false, GuideMeta::kOver};
        return GetParam().building(*BuildManager::Instance());
    }
    // A null part counts as not shown.
    static bool Shown(const engine::Transform* part) { return part && part->gameObject()->activeInHierarchy(); }

    test::World world;
};

TEST_P(SiteBuildingTest, LockedThenASiteThenBuilt) {
    SiteBuilding* building = OpenPastTutorial();
    ASSERT_NE(building, nullptr);
    const Builder* site = building->GetComponent<Builder>();
    ASSERT_NE(site, nullptr);
    world.StepFrames(1);
    EXPECT_EQ(building->stage, BuildStage::Locked);
    EXPECT_FALSE(building->body->activeSelf());
    EXPECT_FALSE(Shown(site->trigger.get()));
    // The turf is the reverse of the site: it shows while the building is locked and goes once the
    // site opens.
    EXPECT_TRUE(site->turfs[0]->activeSelf());

    building->OpenBuild();
    EXPECT_TRUE(Shown(site->trigger.get()));
    EXPECT_TRUE(Shown(site->uiBuilder.get()));
    EXPECT_FALSE(site->turfs[0]->activeSelf());

    // Read before the build, so that only the difference made by the completion is compared.
    const int expBefore = HomeManager::Instance()->exp;
    building->DoBuild(true);
    world.Step(0.5f);
    EXPECT_EQ(building->stage, BuildStage::Built);
    EXPECT_TRUE(building->body->activeSelf());
    EXPECT_NEAR(building->body->transform()->localScale().y, 1.f, 1e-4f);
    EXPECT_FALSE(Shown(site->trigger.get()));
    const int saved = GetParam().savedStage(*SaveManager::Instance());
    if (saved != kNoRecord) {
        EXPECT_EQ(saved, BuildStage::Built);
    }
    // The order office's and the airport's completions bring star experience.
    const bool brings = dynamic_cast<OrderOffice*>(building) || dynamic_cast<Airport*>(building);
    // The concrete type decides the amount: 3 for the order office and the airport, 0 for the
    // smith house.
    EXPECT_EQ(HomeManager::Instance()->exp - expBefore, brings ? 3 : 0);
}

// The order office runs here too, although it returns kNoRecord, because these tests read the
// stage off the reopened building and not off a record.
class SavedSiteBuildingTest : public SiteBuildingTest {};

TEST_P(SavedSiteBuildingTest, APartlyPaidSiteComesBackFromTheSave) {
    SiteBuilding* building = OpenPastTutorial();
    world.StepFrames(1);
    building->OpenBuild();
    // The paid amount is set by hand, without playing a payment. After the second opening no frame
    // runs, so stage and amount must both be back as soon as the island is open.
    building->GetComponent<Builder>()->penceCollect = BigDecimal(700);
    ASSERT_TRUE(SaveManager::Instance()->SaveData());

    SiteBuilding* again = OpenPastTutorial();
    EXPECT_EQ(again->stage, BuildStage::BuildSite);
    EXPECT_EQ(again->GetComponent<Builder>()->penceCollect, BigDecimal(700));
}

// No frame passes between the build and the save, so the save must already hold the new stage. The
// one frame after reopening comes before the check of the body.
TEST_P(SavedSiteBuildingTest, ABuiltOneStaysBuiltAfterTheSave) {
    SiteBuilding* building = OpenPastTutorial();
    world.StepFrames(1);
    building->OpenBuild();
    building->DoBuild(true);
    ASSERT_TRUE(SaveManager::Instance()->SaveData());

    SiteBuilding* again = OpenPastTutorial();
    world.StepFrames(1);
    EXPECT_EQ(again->stage, BuildStage::Built);
    EXPECT_TRUE(again->body->activeSelf());
}

const SiteCase kSmithHouse{"SmithHouse", [](BuildManager& b) -> SiteBuilding* { return b.smithHouse.get(); },
                           [](SaveManager& s) { return s.smithMeta.stage; }};
const SiteCase kAirport{"Airport", [](BuildManager& b) -> SiteBuilding* { return b.airport.get(); },
                        [](SaveManager& s) { return s.airportData.stage; }};
const SiteCase kOrderOffice{"OrderOffice", [](BuildManager& b) -> SiteBuilding* { return b.orderOffice.get(); },
                            [](SaveManager&) { return kNoRecord; }};

// The name becomes the test's suffix, so it must be unique in the list and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Buildings, SiteBuildingTest, ::testing::Values(kSmithHouse, kAirport, kOrderOffice),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Buildings, SavedSiteBuildingTest, ::testing::Values(kSmithHouse, kAirport, kOrderOffice),
                         [](const auto& info) { return info.param.name; });

struct PileCase {
    double secondsBuilt;  // before the test's two seconds of frames, which the clock follows
    int piles;
    friend void PrintTo(const PileCase& c, std::ostream* os) { *os << "after " << c.secondsBuilt << " s"; }
};

class SmithHousePileTest : public ::testing::TestWithParam<PileCase> {};

TEST_P(SmithHousePileTest, OnePileEveryTenMinutesOnceBuiltUpToThirtySix) {
    test::World world;
    hometest::OpenIsland(world);
    SmithHouse* smith = BuildManager::Instance()->smithHouse.get();
    // Moves the start of the count into the past instead of waiting for real hours.
    SaveManager::Instance()->smithMeta.ticketTime =
        engine::Clock::Current().Now() - engine::TimeSpan::FromSeconds(GetParam().secondsBuilt);
    world.Step(1.1f);
    EXPECT_EQ(smith->pileCount, 0);  // not built: the clock leaves it alone
    // The stage is set directly, so no build step runs between the time set above and the count.
    smith->stage = BuildStage::Built;
    world.Step(1.f);
    EXPECT_EQ(smith->pileCount, GetParam().piles);
}

// With the 2.1 s of frames, 595 gives 597.1, still short of the first 600, and 1201 gives two full
// spans. 600 * 50 would make 50 piles and is held at 36.
INSTANTIATE_TEST_SUITE_P(SmithHouse, SmithHousePileTest,
                         ::testing::Values(PileCase{0, 0}, PileCase{595, 0}, PileCase{1201, 2}, PileCase{600 * 36, 36},
                                           PileCase{600 * 50, 36}),
                         [](const auto& info) { return "After" + std::to_string(static_cast<int>(info.param.secondsBuilt)) + "s"; });

}  // namespace
