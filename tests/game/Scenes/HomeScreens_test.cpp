// The table of home screens and prefabs: each screen builds, is wired, has a unique name, closes
// cleanly and shows no term the translation table lacks; each prefab builds under its own name.
#include <regex>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Managers/LayerHomeManager.h"
#include "Managers/LayerManager.h"
#include "Scenes/BattleHud.h"
#include "Scenes/HomeScreens.h"
#include "Scenes/ScreenFrames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "support/World.h"

namespace {

class HomeScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The router is created inside the build callback and then given one frame, so it is
        // running before a test builds screens under it.
        world.Build([this](engine::Scene&) {
            router = engine::GameObject::Create("Router")->AddComponent<LayerHomeManager>();
        });
        world.StepFrames(1);
    }
    test::World world;
    LayerHomeManager* router = nullptr;
};

TEST_F(HomeScreensTest, EveryEntryBuildsWiredUnderAUniqueNameAndItsCloseLowersTheCountOnce) {
    std::set<std::string> names;
    int packFrames = 0;
    for (const HomeScreenEntry& entry : HomeScreenEntries()) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(names.insert(entry.name).second) << "listed twice";
        // Building attaches the screen below the router's object and must leave it inactive; the
        // test opens it by hand further down.
        LayerBase& screen = entry.build(*router->gameObject(), *router);
        EXPECT_EQ(screen.gameObject()->name(), entry.name);
        EXPECT_FALSE(screen.gameObject()->activeSelf());
        EXPECT_TRUE(screen.panel && screen.backdrop && screen.btnClose && screen.title);
        // Pack frames are recognised by their name's prefix, and the total must match the size the
        // router declares for them.
        packFrames += entry.name.rfind("PackFrame", 0) == 0 ? 1 : 0;

        // One other counted screen stays open: the close must take off exactly its own count.
        router->AddLayerCount();
        // Activating the object directly bypasses the router's opening calls, so the screen's own
        // count is added here. A counted screen starts at 2 and must end at 1; an uncounted one
        // starts at 1 and must stay there.
        if (screen.counted) router->AddLayerCount();
        screen.gameObject()->SetActive(true);
        // These three screens take content through their own opening calls, so activation alone
        // does not put them in the state a player would close; empty content is enough here.
        if (auto* popup = dynamic_cast<RewardLayer*>(&screen)) popup->OpenRewards({});
        if (auto* dialog = dynamic_cast<DialogLayer*>(&screen)) dialog->InitWords("", "", 0, 0);
        if (auto* announcement = dynamic_cast<NewFeatureLayer*>(&screen)) announcement->Init(FeatureIds::Chapter);
        // Long enough for the slowest opening (the comic's) to take a close.
        world.Step(ComicLayer::kTipDelay + 0.1f);
        screen.btnClose->onClick.Invoke();
        // The second click arrives while the close is already under way. It must not lower the
        // count again, or the screen left open would lose its share and the count would fall to 0.
        screen.btnClose->onClick.Invoke();
        world.Step(ComicLayer::kHandOver + 0.1f);
        EXPECT_FALSE(screen.gameObject()->activeSelf());
        EXPECT_EQ(router->layerCount, 1);
        router->RemoveLayerCount();
    }
    EXPECT_EQ(packFrames, LayerHomeManager::kPackFrames);
}

TEST_F(HomeScreensTest, EveryRouterFieldIsFilled) {
    // Entries share one router and each build fills its part of it, so the fields can be checked
    // only after the whole table has been built.
    for (const HomeScreenEntry& entry : HomeScreenEntries()) entry.build(*router->gameObject(), *router);
    EXPECT_TRUE(router->machineLayer && router->wokerLayer && router->officeLayer && router->dialogLayer &&
                router->equipLayer && router->partnerLayer && router->idleLayer && router->comicLayer &&
                router->clothFrame && router->clothDownFrame && router->clothComposeLayer && router->clothReceiveFrame &&
                router->engineFrame && router->engineDownFrame && router->engineComposeLayer &&
                router->engineReceiveFrame && router->smithLayer && router->partnerFrame && router->shortageLayer &&
                router->customerLayer && router->tradeLayer && router->rewardLayer && router->chapterLayer &&
                router->taskLayer && router->levelUpLayer && router->levelStarUpLayer && router->newFeatureLayer &&
                router->newPackLayer && router->newEffectLayer && router->newChapterLayer && router->newUnlockLayer &&
                router->shopLayer && router->dropLayer && router->adBoxLayer && router->profitLayer &&
                router->offlineLayer && router->weaponHomeFrame && router->customerRewardLayer &&
                router->airplaneRewardLayer && router->boxLayer && router->settingPanel && router->settingLayer &&
                router->noAdLayer && router->vipLayer && router->fundLayer && router->techLayer &&
                router->orderEventLayer && router->empireLayer && router->challengeLayer && router->diamondFrame &&
                router->resourseFrame);
    // The array slots are checked one by one, so a pack frame missing from the table shows up as
    // an empty slot.
    for (const auto& frame : router->packFrames) EXPECT_TRUE(frame);
    for (const auto& mark : router->shopLayer->markReds) EXPECT_TRUE(mark);
}

// A term the table lacks reads as itself; in Chinese every term the table has reads as Chinese, so
// a text that looks like a term's name (longer than a close mark) is one the table lacks.
class HomeScreensInChinese : public HomeScreensTest {
protected:
    void SetUp() override {
        // The router's world is set up first, then the language is switched, still before any
        // screen is built, so the texts are made in Chinese.
        HomeScreensTest::SetUp();
        ASSERT_TRUE(engine::Localization::Instance().SetCurrentLanguage("Chinese"));
    }
    // The localization object is shared by the whole process, so English is put back for the tests
    // that run afterwards.
    void TearDown() override { engine::Localization::Instance().SetCurrentLanguage("English"); }

    static void ExpectNoRawTerm(const engine::GameObject& screen) {
        // The whole text must match: "NewPartnerUnlocked" is caught, while "X" is too short and
        // "200%" neither starts with a letter nor stays within the allowed characters.
        static const std::regex termName("[A-Za-z][A-Za-z0-9@]+");
        // Screens are inactive after building, so the search has to include inactive objects or it
        // would find no text to check.
        for (const engine::Text* text : screen.GetComponentsInChildren<engine::Text>(true)) {
            EXPECT_FALSE(std::regex_match(text->text(), termName))
                << text->gameObject()->name() << " shows \"" << text->text() << "\"";
        }
    }
};

TEST_F(HomeScreensInChinese, NoScreenShowsATermTheTableLacks) {
    for (const HomeScreenEntry& entry : HomeScreenEntries()) {
        SCOPED_TRACE(entry.name);
        ExpectNoRawTerm(*entry.build(*router->gameObject(), *router).gameObject());
    }
    // The battle router is built once per mode, because its screens may differ between a battle
    // and a challenge.
    for (const bool isChallenge : {false, true}) {
        SCOPED_TRACE(isChallenge ? "challenge screens" : "battle screens");
        ExpectNoRawTerm(*BattleHud::BuildRouter(isChallenge).gameObject());
    }
}

// A prefab's builder wires its parts by name as it builds, so a misspelt one throws here.
TEST_F(HomeScreensTest, EveryPrefabBuildsUnderAUniqueName) {
    std::set<std::string> names;
    for (const engine::Prefab* prefab : HomePrefabs()) {
        ASSERT_NE(prefab, nullptr);
        SCOPED_TRACE(prefab->name());
        EXPECT_TRUE(names.insert(prefab->name()).second) << "listed twice";
        engine::GameObject* copy = nullptr;
        // A throw is reported as a failure and leaves copy null, so the next assertion ends the
        // test before the null copy is used.
        EXPECT_NO_THROW(copy = engine::Instantiate(*prefab, router->gameObject()));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), prefab->name() + "(Clone)");
    }
    // The copies stay in the scene together and run for two frames, so trouble that appears only
    // after building surfaces here too.
    world.StepFrames(2);
}

TEST_F(HomeScreensTest, AMisspeltNameInALayoutFailsLoudly) {
    const engine::ui::Built built = ScreenFrames::Frame(ScreenFrame::Popup, "Probe", "Title").Build(router->gameObject());
    EXPECT_NO_THROW(ScreenFrames::Require(built, "Mask/Panel/btnClose"));
    EXPECT_THROW(ScreenFrames::Require(built, "Mask/Panel/btnClos"), std::logic_error);
    // The typed form also checks the component: Title exists in the layout, but it carries no
    // Button, so asking for one must throw just as a missing name does.
    EXPECT_THROW(ScreenFrames::Require<engine::Button>(built, "Mask/Panel/Title"), std::logic_error);
}

}  // namespace
