// The pier on the real home scene: its record through a save and a load, its stage on later
// islands, and a farewell with nobody to line up.
#include <gtest/gtest.h>

#include "support/GameSceneTest.h"
#include "Home/Builder.h"
#include "Home/DollPlayerController.h"
#include "Home/IslandRoster.h"
#include "Home/Pier.h"
#include "UI/DialogLayer.h"
#include "Home/RobotController.h"
#include "Home/Slime.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "support/UiDriver.h"

namespace {

using engine::BigDecimal;

class PierTest : public gametest::GameSceneTest {
protected:
    // Writes the records straight into the store, so it has to run before the scene is opened. The
    // tutorial is stored as over and the slimes as alive with full hit points, which leaves the
    // pier's record and the island count as the values a test varies.
    void PrepareSave(int circulate, const PierMeta& pier) {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::circulate.Save(store, circulate);
        SaveKeys::pence.Save(store, BigDecimal(1000));
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{std::vector<SlimeMeta>(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp})});
        SaveKeys::pier.Save(store, pier);
    }
    Pier* OpenIsland() {
        Open(SceneNames::home);
        world.StepFrames(2);
        return BuildManager::Instance()->pier.get();
    }
    // Runs a real save of the open scene and reads the record back from the store, so a test
    // compares what the next load would get.
    PierMeta Saved() {
        SaveManager::Instance()->SaveData();
        return SaveKeys::pier.Load(GameSaveStore());
    }
};

TEST_F(PierTest, ASiteResumesWithWhatWasPaidAndTheSaveKeepsItsTextOnceBuilt) {
    PrepareSave(0, PierMeta{BuildStage::BuildSite, "1234"});
    Pier* pier = OpenIsland();
    ASSERT_NE(pier, nullptr);
    EXPECT_EQ(pier->stage, BuildStage::BuildSite);
    Builder* site = pier->GetComponent<Builder>();
    // The amount is stored as text: "1234" becomes the number 1234 in penceCollect, and the save
    // further down must turn it back into the same text.
    EXPECT_EQ(site->penceCollect, BigDecimal(1234));
    EXPECT_TRUE(site->trigger->gameObject()->activeSelf());
    EXPECT_FALSE(pier->boat->gameObject()->activeSelf());
    EXPECT_EQ(Saved(), (PierMeta{BuildStage::BuildSite, "1234"}));

    // Built, the stage is written and the paid text of the site stays as it was.
    pier->stage = BuildStage::Built;
    pier->UpdateState();
    EXPECT_EQ(Saved(), (PierMeta{BuildStage::Built, "1234"}));
    EXPECT_TRUE(pier->boat->gameObject()->activeSelf());
    EXPECT_TRUE(pier->uiSet->activeSelf());
    EXPECT_FALSE(site->trigger->gameObject()->activeSelf());
}

TEST_F(PierTest, WithoutARecordTheFirstIslandsPierStaysLockedAndLaterIslandsHaveItBuilt) {
    Open(SceneNames::home);
    world.StepFrames(2);
    EXPECT_EQ(BuildManager::Instance()->pier->stage, BuildStage::Locked);

    // The record asks for a site with 99 paid, but the island count of 2 decides the stage, so the
    // pier comes up built.
    PrepareSave(2, PierMeta{BuildStage::BuildSite, "99"});
    Pier* pier = OpenIsland();
    EXPECT_EQ(pier->stage, BuildStage::Built) << "whatever the record says";
    EXPECT_TRUE(pier->boat->gameObject()->activeSelf());
}

TEST_F(PierTest, AFarewellWithNobodyToLineUpOpensItsDialogAndTheBoatLeavesOnce) {
    PrepareSave(1, PierMeta{BuildStage::Built, ""});
    Pier* pier = OpenIsland();
    // No robot on this island.
    for (const auto& worker : IslandRoster::Current().workers)
        if (auto* robot = dynamic_cast<RobotController*>(worker.get())) robot->gameObject()->SetActive(false);
    LayerHomeManager* router = LayerHomeManager::Instance();
    pier->SayGoodBye();
    EXPECT_TRUE(HomeManager::Instance()->moveLock);
    router->OpenChapter();
    EXPECT_FALSE(router->chapterLayer->gameObject()->activeSelf()) << "no map once the farewell has begun";
    // The limits are in frames at 30 a second: the ceremony has 30 s to begin, and the dialog line
    // later has 5 s to become closable.
    ASSERT_GT(StepUntil([&] { return pier->isGoUp == Pier::kCeremony; }, 30 * 30), 0);
    world.StepFrames(1);
    ASSERT_TRUE(router->dialogLayer->IsOpen()) << "nobody to wait for";

    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
    // A line takes a tap only once it is out.
    ASSERT_GT(StepUntil([&] { return router->dialogLayer->isClosable; }, 5 * 30), 0);
    ASSERT_TRUE(ui.Press("HomeScreens/DialogLayer/Mask/Panel/btnClose"));
    // Read before the avatar is aboard, while the boat still lies at the pier, so it can serve as
    // the start of the sailing distance checked below.
    const float boatZ = pier->boat->position().z;
    ASSERT_GT(StepUntil([&] { return HomeManager::Instance()->player->transform()->parent() == pier->boat.get(); }, 2 * 30), 0)
        << "the avatar goes aboard";
    // Asked again (as by a late boarding), the boat still leaves only once.
    pier->DoLeave();
    world.Step(Pier::kCloudDelay);
    // The boat sails towards -z at an even speed, so after kCloudDelay it has covered the share
    // kCloudDelay / kSailSeconds of kSailDistance. The 0.2 leaves room for the frames around
    // boarding.
    EXPECT_NEAR(pier->boat->position().z, boatZ - Pier::kSailDistance * (Pier::kCloudDelay / Pier::kSailSeconds), 0.2f);
    EXPECT_GT(StepUntilScene(SceneNames::loading, 3 * 30), 0);
    // The save started with an island count of 1. By the time the loading scene is reached the
    // store must already hold 2, and a departure counted twice would give 3.
    EXPECT_EQ(SaveKeys::circulate.Load(GameSaveStore()), 2);
}

}  // namespace
