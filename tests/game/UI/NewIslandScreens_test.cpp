// The screens of a new island on the real home scene: the ribbon, then the unlock pages, which
// page a list longer than their five cells, then the greeting.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/GameSceneTest.h"
#include "Data/CfgChapter.h"
#include "Home/IslandRoster.h"
#include "Home/Slime.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "UI/ChapterPanel.h"
#include "UI/ItemUnlock.h"
#include "UI/NewChapterLayer.h"
#include "UI/NewUnlockLayer.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/json/Json.h"
#include "support/UiDriver.h"

namespace {

const std::string kCut = "HomeScreens/NewChapterLayer/Mask/Panel/btnCut";
const std::string kNext = "HomeScreens/NewUnlockLayer/Mask/Panel/btnNext";

class NewIslandScreensTest : public gametest::GameSceneTest {
protected:
    // The asset root and chapter table are shared by the whole process, so both are reset here to
    // keep a changed row out of later tests.
    ~NewIslandScreensTest() override {
        engine::Assets::SetRoot({});
        CfgChapter::ResetForTests();
    }

    // The game's data with island `island`'s chapter row changed by `change`.
    void UseChapterRow(int island, const std::function<void(engine::Json&)>& change) {
        // Works on a copy under the world's own data directory, leaving the real assets untouched.
        // Call it before OpenIsland, so the scene reads the changed row.
        const std::filesystem::path root = world.dataDir() / "assets";
        std::filesystem::copy(engine::Assets::Root(), root, std::filesystem::copy_options::recursive);
        const std::filesystem::path table = root / "Config" / "cfg_chapter.json";
        std::stringstream text;
        text << std::ifstream(table).rdbuf();
        engine::Json rows = *engine::ParseJson(text.str());
        change(rows[std::to_string(island)]);
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before the table is loaded again.
        std::ofstream(table) << rows.dump(1);
        engine::Assets::SetRoot(root);
        // Drops the rows already loaded; without this the table could go on serving the old ones.
        CfgChapter::ResetForTests();
    }

    // The saved number counts from zero while names and chapter rows count from one: 0 is island
    // 1, and 1 is island 2.
    void OpenIsland(int circulate) {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::circulate.Save(store, circulate);
        SaveKeys::pence.Save(store, engine::BigDecimal(0));
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{std::vector<SlimeMeta>(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp})});
        Open(SceneNames::home);
        world.Step(3.f);
        router = LayerHomeManager::Instance();
    }

    // Cells are reused between pages and switched off when not needed, so the active ones give the
    // length of the current page.
    int CellsShown() const {
        int shown = 0;
        for (const auto& item : router->newUnlockLayer->items) shown += item->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }

    LayerHomeManager* router = nullptr;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(NewIslandScreensTest, AnIslandWithoutNewMachinesGoesFromTheRibbonStraightToTheGreeting) {
    OpenIsland(0);  // the first island's row lists partners and weapons but no machine
    router->OpenNewChapterLayer();
    // The ribbon has to allow closing before the press, so the test waits up to 90 frames for that
    // flag.
    ASSERT_GT(StepUntil([&] { return router->newChapterLayer->isClosale; }, 3 * 30), 0);
    EXPECT_EQ(test::UiDriver::TextOf("HomeScreens/NewChapterLayer/Mask/Panel/txtName"), ChapterPanel::IslandName(1));
    ASSERT_TRUE(ui.Press(kCut));
    ASSERT_GT(StepUntil([&] { return router->dialogLayer->IsOpen(); }, 4 * 30), 0);
    EXPECT_FALSE(router->newUnlockLayer->gameObject()->activeSelf());
    EXPECT_EQ(router->dialogLayer->id, NewUnlockLayer::kGreetingDialog);
    // A count of one shows that the ribbon gave up its place when the dialog took over.
    EXPECT_EQ(router->layerCount, 1) << "only the dialog counts now";
}

TEST_F(NewIslandScreensTest, ListsLongerThanAPageGoOnOverTheNextPagesThenTheGreetingOpens) {
    // Builds a list for each case: one machine, with 0 for no second, a partner list of "0" that
    // counts as empty, and seven weapons to overflow a page of five.
    UseChapterRow(2, [](engine::Json& row) {
        row["newMac1"] = 6;
        row["newMac2"] = 0;
        row["newPartner"] = "0";
        row["newWeapon"] = "1;2;3;4;5;6;7";
    });
    OpenIsland(1);
    router->OpenNewUnlockLayer();
    world.Step(0.5f);
    // One machine, alone in the middle, named by its line and its number in it.
    ASSERT_EQ(CellsShown(), 1);
    ItemUnlock* first = router->newUnlockLayer->items[0].get();
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3(0, 266, 0));
    // Machine 6 is written as the fourth of its line, so the label joins the line's translated
    // name and "4".
    EXPECT_EQ(first->txtName->text(), engine::Localization::Instance().Get("Machine2") + "4");

    // No partners: the weapons come next, five and then the other two.
    ASSERT_TRUE(ui.Press(kNext));
    world.Step(0.5f);
    // The step has gone past the empty partner list without showing a blank page.
    EXPECT_EQ(router->newUnlockLayer->step, NewUnlockLayer::kWeapons);
    EXPECT_EQ(CellsShown(), NewUnlockLayer::kCells);
    // This press turns from the first five weapons to the remaining two.
    ASSERT_TRUE(ui.Press(kNext));
    // Taps while a page pops in are ignored.
    ASSERT_TRUE(ui.Press(kNext));
    world.Step(0.5f);
    // Two cells prove the extra tap was dropped. Had it counted, the screen would have moved on
    // past the last page to the greeting.
    EXPECT_EQ(CellsShown(), 2);
    EXPECT_EQ(router->newUnlockLayer->items[1]->transform()->localPosition(), engine::Vector3(160, 266, 0));
    EXPECT_TRUE(router->newUnlockLayer->gameObject()->activeSelf());
    EXPECT_FALSE(router->dialogLayer->IsOpen());

    ASSERT_TRUE(ui.Press(kNext));
    ASSERT_GT(StepUntil([&] { return router->dialogLayer->IsOpen(); }, 2 * 30), 0);
    EXPECT_FALSE(router->newUnlockLayer->gameObject()->activeSelf());
    // Polls the text for up to 90 frames, because the island's name need not be there in the first
    // frame the dialog is open.
    ASSERT_GT(StepUntil([&] { return router->dialogLayer->txtDialog->text().find(ChapterPanel::IslandName(2)) != std::string::npos; }, 3 * 30), 0)
        << "the dialog names the island";
}

}  // namespace
