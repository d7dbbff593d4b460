// The island map on the real home scene: the strip of island panels and the leave button.
#include <string>

#include <gtest/gtest.h>

#include "support/GameSceneTest.h"
#include "Data/CfgChapter.h"
#include "Data/CfgTask.h"
#include "Home/IslandRoster.h"
#include "Home/Slime.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "Scenes/SceneNames.h"
#include "Tools/Number.h"
#include "UI/ChapterLayer.h"
#include "engine/core/GameObject.h"
#include "support/UiDriver.h"

namespace {

using engine::BigDecimal;

const std::string kContent = "HomeScreens/ChapterLayer/Mask/Panel/scroll/Viewport/Content/";
const std::string kClose = "HomeScreens/ChapterLayer/Mask/Panel/btnClose";

class ChapterLayerTest : public gametest::GameSceneTest {
protected:
    // The saves must be written before the scene opens, since the managers read them while it
    // loads. `circulate` counts islands from 0, whereas the island names and chapter data used
    // below count from 1.
    void OpenIsland(int circulate, bool travelTask) {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::circulate.Save(store, circulate);
        // An empty purse, so the price of leaving cannot be met until a test pays in.
        SaveKeys::pence.Save(store, BigDecimal(0));
        // A full field of living slimes at full health gives each test the same starting state.
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{std::vector<SlimeMeta>(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp})});
        if (travelTask) {
            // The leave task has its own type for each island, the base plus the island's number,
            // and the save needs the id that belongs to that type.
            const int travel = CfgTask::Instance().GetIdByType(TaskManager::kLeaveTaskBase + circulate);
            SaveKeys::task.Save(store, TaskmentMeta{std::vector<TaskMeta>{{travel, CfgTask::Instance().GetData(travel)->num, "0"}}, travel});
        }
        Open(SceneNames::home);
        world.Step(3.f);
        // The managers belong to the scene, so they can be fetched only once it is open.
        router = LayerHomeManager::Instance();
        home = HomeManager::Instance();
    }
    void OpenMap() {
        router->OpenChapter();
        world.Step(1.f);
    }
    void CloseMap() {
        ASSERT_TRUE(ui.Press(kClose));
        world.Step(1.f);
    }
    // Paths are relative to the strip's content. A missing object counts as not shown.
    bool ShownAt(const std::string& path) const {
        engine::GameObject* object = test::UiDriver::Find(kContent + path);
        return object && object->activeInHierarchy();
    }

    LayerHomeManager* router = nullptr;
    HomeManager* home = nullptr;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(ChapterLayerTest, OnTheFirstIslandTheStripHoldsTheTeaserTheNextIslandAndThisOne) {
    OpenIsland(0, false);
    OpenMap();
    ChapterLayer* map = router->chapterLayer.get();
    EXPECT_EQ(map->content->transform()->childCount(), 3) << "no copies of earlier islands";
    EXPECT_GE(map->content->sizeDelta().y, ChapterLayer::kStripHeight);
    // The panel names are easy to mix up: currentPanel shows the next island to travel to, here 2,
    // and lastPanel the one the player is on, here 1.
    EXPECT_EQ(test::UiDriver::TextOf(kContent + "currentPanel/txtName"), ChapterPanel::IslandName(2));
    EXPECT_EQ(test::UiDriver::TextOf(kContent + "currentPanel/txtStar"), std::to_string(CfgChapter::Instance().GetData(2)->starLv));
    EXPECT_EQ(test::UiDriver::TextOf(kContent + "lastPanel/txtName"), ChapterPanel::IslandName(1));
    EXPECT_TRUE(ShownAt("lastPanel/landMark"));
    // Island 2 adds three machines and three partners: the machines and the first partner show.
    for (int i = 0; i < ChapterPanel::kCells; ++i) EXPECT_EQ(ShownAt("currentPanel/Cells/Item" + std::to_string(i)), i < 4) << i;
    // No leave task: the lock instead of the button.
    EXPECT_TRUE(ShownAt("currentPanel/lockNode"));
    EXPECT_FALSE(ShownAt("currentPanel/btn"));
}

TEST_F(ChapterLayerTest, TheLeaveButtonBecomesUsableOnlyWhenTheMapOpensWithEnoughPence) {
    OpenIsland(0, true);
    OpenMap();
    ASSERT_TRUE(ShownAt("currentPanel/btn"));
    auto* leave = test::UiDriver::Find(kContent + "currentPanel/btn")->GetComponent<engine::Button>();
    EXPECT_FALSE(leave->interactable());
    // The label is compared through the same number formatting the game uses, so a change of the
    // price table does not break the test.
    EXPECT_EQ(test::UiDriver::TextOf(kContent + "currentPanel/btn/txtPence"),
              Number::Numdispose(BuildManager::Instance()->GetLeaveRequire()));
    // Exactly the required sum, which shows that equal is enough.
    home->pence = BuildManager::Instance()->GetLeaveRequire();
    world.Step(0.5f);
    EXPECT_FALSE(leave->interactable()) << "compared when the map opens";
    // The button is refreshed by opening the map, so the map has to be closed and opened again
    // before the new pence count.
    CloseMap();
    OpenMap();
    EXPECT_TRUE(leave->interactable());
}

TEST_F(ChapterLayerTest, OnTheThirdIslandTheEarlierIslandsLieBelowAsCopies) {
    OpenIsland(2, false);
    OpenMap();
    EXPECT_EQ(test::UiDriver::TextOf(kContent + "lastPanel/txtName"), ChapterPanel::IslandName(3));
    EXPECT_EQ(test::UiDriver::TextOf(kContent + "Island1/txtName"), ChapterPanel::IslandName(1));
    EXPECT_EQ(test::UiDriver::TextOf(kContent + "Island2/txtName"), ChapterPanel::IslandName(2));
    // Of the islands checked here, the landmark marks the one the player is on, and the earlier
    // one has the visited mark instead.
    EXPECT_FALSE(ShownAt("Island2/landMark"));
    EXPECT_TRUE(ShownAt("Island2/Visited"));
    EXPECT_FALSE(ShownAt("lastPanel/Visited"));
    EXPECT_FALSE(ShownAt("Island1/Line")) << "nothing below the first island";
    EXPECT_TRUE(ShownAt("Island2/Line"));
    // Two earlier islands make the strip at least two panel pitches taller.
    EXPECT_GE(router->chapterLayer->content->sizeDelta().y, ChapterLayer::kStripHeight + 2 * ChapterLayer::kPanelPitch);
    // Built once a scene: a second opening makes no more copies.
    CloseMap();
    OpenMap();
    // The teaser, the next island and this one, plus the two copies. Ten would mean nothing if
    // rebuilt copies piled up, so the count must stay at 5.
    EXPECT_EQ(router->chapterLayer->content->transform()->childCount(), 5);
}

}  // namespace
