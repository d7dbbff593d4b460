/*
 * Takes the office through a save, a reopening and a move to the next island in one world,
 * comparing the live object with the stored record. SaveData writes what the next Open reads, and
 * UpCirculate advances the island in between.
 */
#include "Home/CropOffice.h"

#include <gtest/gtest.h>

#include "../Managers/HomeIslandWorld.h"
#include "Home/Building.h"
#include "Home/IslandRoster.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"

namespace {

// The mine office's levels belong to the island: they come back with a reload on the same
// island, and the next island starts its office afresh, though its old record stays stored.
class CropOfficeIslandTest : public ::testing::Test {
protected:
    // Opens the island anew on each call, so the test takes the returned office and drops its
    // earlier pointer.
    CropOffice* Open() {
        hometest::OpenIsland(world);
        SaveManager::Instance()->guide = GuideMeta{false, GuideMeta::kOver};
        return IslandRoster::Current().cropOffice.get();
    }
    test::World world;
};

TEST_F(CropOfficeIslandTest, LevelsComeBackOnTheSameIslandAndStartAfreshOnTheNext) {
    CropOffice* office = Open();
    ASSERT_NE(office, nullptr);
    office->speedLv = 7;
    office->cdLv = 4;
    office->stage = BuildStage::Built;
    ASSERT_TRUE(SaveManager::Instance()->SaveData());

    office = Open();
    EXPECT_EQ(office->speedLv, 7);
    EXPECT_EQ(office->cdLv, 4);
    // Each speed level takes half a second off 16: level 7 gives 12.5, and level 1 gives the 15.5
    // expected after the move.
    EXPECT_FLOAT_EQ(office->gatherTime, 16 - 0.5f * 7);

    SaveManager::Instance()->UpCirculate();
    ASSERT_EQ(SaveKeys::circulate.Load(GameSaveStore()), 1);
    // Read before reopening, to show that the move itself leaves the record alone.
    const auto kept = SaveKeys::office.Load(GameSaveStore());
    ASSERT_TRUE(kept && !kept->empty());
    EXPECT_EQ((*kept)[0].speedLv, 7) << "the record stays in the store";

    office = Open();
    EXPECT_EQ(office->speedLv, 1);
    EXPECT_EQ(office->cdLv, 1);
    EXPECT_EQ(office->stage, BuildStage::Built) << "standing built after the first island";
    EXPECT_FLOAT_EQ(office->gatherTime, 15.5f);
    EXPECT_FLOAT_EQ(office->slimeCdTime, 105.f);
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    EXPECT_EQ((*SaveKeys::office.Load(GameSaveStore()))[0].speedLv, 1) << "the next save overwrites it";
}

}  // namespace
