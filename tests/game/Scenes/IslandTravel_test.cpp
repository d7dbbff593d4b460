// Leaving the first island for the second, played as a player does on the real scenes: the last
// pence into the pier's site, the star level it brings with its reward and what it unlocks, the
// island map's leave button, the farewell at the pier, the boat, "Loading", the submarine on the
// next island, the ribbon, the unlock pages and the greeting; then the new island plays.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"
#include "Data/CfgStar.h"
#include "Data/CfgTask.h"
#include "Home/Builder.h"
#include "Home/DollPlayerController.h"
#include "Home/GemMerchant.h"
#include "Home/IslandRoster.h"
#include "Home/Pier.h"
#include "Home/RefineMachine.h"
#include "Home/RobotController.h"
#include "Home/Slime.h"
#include "Home/Submarine.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "Managers/WeaponManager.h"
#include "Scenes/SceneNames.h"
#include "UI/ChapterPanel.h"
#include "UI/LevelStarUpLayer.h"
#include "UI/NewFeatureLayer.h"
#include "UI/NewUnlockLayer.h"
#include "engine/i18n/Localization.h"
#include "engine/core/GameObject.h"
#include "support/UiDriver.h"

namespace {

using engine::BigDecimal;
using engine::Vector3;

constexpr int kFps = 30;
constexpr int kStartLevel = 2;
constexpr int kDiamonds = 500;
constexpr int kAdventureLevel = 4;
constexpr const char* kPierPaid = "29999000";  // the site's price is 30,000,000
const BigDecimal kPence(80000000);              // the rest of the site and the 50,000,000 to leave

constexpr float kRevealSeconds = 0.3f;  // a revealed HUD button grows and settles

const std::string kScreens = "HomeScreens/";
const std::string kStarFree = kScreens + "LevelStarUpLayer/Mask/Panel/Tip/btnFree";
const std::string kLeave = kScreens + "ChapterLayer/Mask/Panel/scroll/Viewport/Content/currentPanel/btn";
const std::string kDialogClose = kScreens + "DialogLayer/Mask/Panel/btnClose";
const std::string kCut = kScreens + "NewChapterLayer/Mask/Panel/btnCut";
const std::string kNextPage = kScreens + "NewUnlockLayer/Mask/Panel/btnNext";

class IslandTravelTest : public gametest::GameSceneTest {
protected:
    // A game on the first island past the tutorial: its travel task open, the pier's site all but
    // paid, three star exp short of the next star level, some diamonds and an adventure level.
    void PrepareFirstIsland() {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::pence.Save(store, kPence);
        SaveKeys::level.Save(store, kStartLevel);
        SaveKeys::exp.Save(store, CfgStar::Instance().GetData(kStartLevel)->exp - Pier::kBuildExp);
        SaveKeys::diamond.Save(store, static_cast<double>(kDiamonds));
        SaveKeys::levelAdv.Save(store, kAdventureLevel);
        std::vector<SlimeMeta> slimes(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp});
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{slimes});
        SaveKeys::pier.Save(store, PierMeta{BuildStage::BuildSite, kPierPaid});
        const int travel = CfgTask::Instance().GetIdByType(TaskManager::kLeaveTaskBase);
        SaveKeys::task.Save(store, TaskmentMeta{std::vector<TaskMeta>{{travel, CfgTask::Instance().GetData(travel)->num, "0"}}, travel});
        SaveKeys::weapon.Save(store, WeaponmentMeta{std::vector<WeaponMeta>{{1, 3, 0}}, std::vector<int>{1, 0, 0, 0, 0, 0}});
    }

    void OpenIsland() {
        Open(SceneNames::home);
        world.StepFrames(1);
        Bind();
    }

    void Bind() {
        home = HomeManager::Instance();
        avatar = home->player.get();
        build = BuildManager::Instance();
        router = LayerHomeManager::Instance();
        ASSERT_NE(avatar, nullptr);
        pilot.emplace(world, *avatar);
    }

    bool Shown(const engine::Ref<LayerBase>& screen) const { return screen && screen->IsOpen(); }
    template <class T>
    bool Shown(const engine::Ref<T>& screen) const { return screen && screen->IsOpen(); }

    // Presses once the object is on screen and takes the press.
    ::testing::AssertionResult PressWhenShown(const std::string& path, int limit = 5 * kFps) {
        for (int frames = 0; frames < limit; ++frames) {
            if (test::UiDriver::ScreenCentreOf(path) && ui.Press(path)) return ::testing::AssertionSuccess();
            world.StepFrames(1);
        }
        return ::testing::AssertionFailure() << path << " never took a press";
    }

    // An announcement takes a tap only once its pop-in is over.
    ::testing::AssertionResult TapAnnouncementShut() {
        if (StepUntil([&] { return Shown(router->newFeatureLayer) && router->newFeatureLayer->closable; }, 3 * kFps) < 0)
            return ::testing::AssertionFailure() << "no announcement became closable";
        if (!ui.Press(kScreens + "NewFeatureLayer/Mask/Panel/btnClose")) return ::testing::AssertionFailure() << "its close took no press";
        return ::testing::AssertionSuccess();
    }

    // A dialog takes a tap only once its line is typed out.
    ::testing::AssertionResult TapDialogShut() {
        if (StepUntil([&] { return Shown(router->dialogLayer) && router->dialogLayer->isClosable; }, 5 * kFps) < 0)
            return ::testing::AssertionFailure() << "no dialog became closable";
        if (!ui.Press(kDialogClose)) return ::testing::AssertionFailure() << "its close took no press";
        return ::testing::AssertionSuccess();
    }

    HomeManager* home = nullptr;
    DollPlayerController* avatar = nullptr;
    BuildManager* build = nullptr;
    LayerHomeManager* router = nullptr;
    std::optional<gametest::JoystickPilot> pilot;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(IslandTravelTest, FromTheStarLevelUpThroughThePierToTheGreetingOnTheNextIsland) {
    PrepareFirstIsland();
    OpenIsland();
    ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 10 * kFps), 0);
    Pier* pier = build->pier.get();
    ASSERT_NE(pier, nullptr);
    ASSERT_EQ(pier->stage, BuildStage::BuildSite);
    Builder* site = pier->GetComponent<Builder>();
    EXPECT_EQ(site->penceCollect, BigDecimal::Parse(kPierPaid)) << "the site resumes with what was paid";

    // The last pence go in; the boat comes and the pier's exp raises the star level.
    ASSERT_GE(pilot->WalkTo(site->trigger->position(), 0.3f, 40 * kFps), 0);
    ASSERT_GT(StepUntil([&] { return pier->stage == BuildStage::Built; }, 10 * kFps), 0);
    EXPECT_TRUE(pier->boat->gameObject()->activeSelf());
    EXPECT_EQ(home->level, kStartLevel + 1);
    // The island map is announced; its button is usable from now on.
    ASSERT_TRUE(TapAnnouncementShut());
    // The map button's reveal plays out; its end runs the next queued presentation step.
    world.Step(NewFeatureLayer::kArrivalDelay + kRevealSeconds + NewFeatureLayer::kEndDelay);

    ASSERT_GT(StepUntil([&] { return Shown(router->levelStarUpLayer); }, 3 * kFps), 0);
    EXPECT_EQ(test::UiDriver::TextOf(kScreens + "LevelStarUpLayer/Mask/Panel/Badge/txtLevel"), "3");
    const double diamondsBefore = home->diamond;
    // The order event's announcement waits behind the reward popup.
    EXPECT_EQ(home->tweenCallbacks.size(), 0u);
    ASSERT_TRUE(PressWhenShown(kStarFree));
    world.Step(1.f);
    EXPECT_FALSE(router->levelStarUpLayer->gameObject()->activeSelf());
    EXPECT_EQ(home->tweenCallbacks.size(), 1u);
    // Level 3 sets the gem merchant's stand out as the screen closes.
    EXPECT_TRUE(build->gemMerchant->gameObject()->activeSelf());
    ASSERT_TRUE(Shown(router->rewardLayer));
    EXPECT_EQ(home->diamond, diamondsBefore) << "nothing is credited before the popup closes";
    EXPECT_FALSE(Shown(router->newFeatureLayer));
    ASSERT_TRUE(PressWhenShown(kScreens + "RewardLayer/Mask", 8 * kFps));
    ASSERT_GT(StepUntil([&] { return Shown(router->newFeatureLayer); }, 3 * kFps), 0);
    EXPECT_EQ(home->diamond, diamondsBefore + LevelStarUpLayer::kFreeDiamonds);
    EXPECT_EQ(router->newFeatureLayer->unlockId, FeatureIds::OrderEvent);
    ASSERT_TRUE(TapAnnouncementShut());
    world.Step(1.f);
    const int levelBefore = home->level;
    const BigDecimal penceBefore = home->pence;
    ASSERT_GE(penceBefore, build->GetLeaveRequire());

    // The pier's floor pad opens the island map; its leave button starts the farewell.
    const Vector3 pad = pier->uiSet->transform()->position();
    ASSERT_GE(pilot->Chase([&] { return std::optional<Vector3>(pad); }, [&] { return Shown(router->chapterLayer); }, 20 * kFps), 0);
    ASSERT_TRUE(PressWhenShown(kLeave));
    EXPECT_EQ(pier->isGoUp, Pier::kWalkingToPad);
    ASSERT_GT(StepUntil([&] { return pier->isGoUp == Pier::kCeremony; }, 30 * kFps), 0);
    // The robots but the market robot line up on their spots; the dialog waits for the last.
    ASSERT_EQ(pier->workers.size(), 3u);
    ASSERT_GT(StepUntil([&] { return Shown(router->dialogLayer); }, 15 * kFps), 0);
    for (const auto& robot : pier->workers) {
        EXPECT_EQ(robot->step(), 1);
        EXPECT_LT(Vector3::Distance(robot->transform()->position(), pier->partnerNode->GetChild(0)->position()), 6.f);
    }
    ASSERT_GT(StepUntil([&] { return router->dialogLayer->txtDialog->text().find(ChapterPanel::IslandName(2)) != std::string::npos; }, 3 * kFps), 0)
        << "the dialog names the island";
    ASSERT_TRUE(TapDialogShut());

    // Everyone boards, the boat sails, the clouds close and the next island loads through "Loading".
    ASSERT_GT(StepUntil([&] {
                  for (const auto& robot : pier->workers)
                      if (robot->gameObject()->activeSelf()) return false;
                  return true;
              }, 15 * kFps),
              0);
    world.StepFrames(1);
    EXPECT_EQ(pier->partnerReadyNum, 3);
    ASSERT_GT(StepUntilScene(SceneNames::loading, 10 * kFps), 0);
    EXPECT_EQ(SaveKeys::circulate.Load(GameSaveStore()), 1);
    EXPECT_FALSE(SaveKeys::pier.Exists(GameSaveStore()));
    ASSERT_GT(StepUntilScene(SceneNames::home, 15 * kFps), 0);
    world.StepFrames(1);
    Bind();
    EXPECT_EQ(home->circulate, 1);
    EXPECT_TRUE(home->pence.IsZero());
    EXPECT_EQ(home->level, levelBefore);
    EXPECT_EQ(home->levelAdv, kAdventureLevel);
    EXPECT_EQ(home->diamond, diamondsBefore + LevelStarUpLayer::kFreeDiamonds);
    ASSERT_EQ(WeaponManager::Instance()->weapons.size(), 1u);
    EXPECT_EQ(WeaponManager::Instance()->weapons[0].level, 3);
    EXPECT_EQ(build->pier->stage, BuildStage::Built) << "later islands keep their pier built";

    // The submarine brings everyone in, then the ribbon waits for its cut.
    EXPECT_EQ(avatar->transform()->parent(), build->submarine->transform());
    ASSERT_GT(StepUntil([&] { return Shown(router->newChapterLayer) && router->newChapterLayer->isClosale; }, 10 * kFps), 0);
    EXPECT_EQ(router->newChapterLayer->txtName->text(), ChapterPanel::IslandName(2));
    ASSERT_TRUE(PressWhenShown(kCut));
    ASSERT_GT(StepUntil([&] { return Shown(router->newUnlockLayer); }, 5 * kFps), 0);
    // Island 2's pages: two of its three machines, its three partners, its five weapons.
    const std::vector<std::pair<std::string, int>> pages{
        {"NewMachineUnlocked", 2}, {"NewPartnerUnlocked", 3}, {"NewWeaponUnlocked", 5}};
    for (const auto& [title, cells] : pages) {
        SCOPED_TRACE(title);
        world.Step(0.5f);
        EXPECT_EQ(router->newUnlockLayer->txtTitle->text(), engine::Localization::Instance().Get(title));
        int shown = 0;
        for (const auto& item : router->newUnlockLayer->items) shown += item->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, cells);
        EXPECT_FALSE(Shown(router->dialogLayer));
        ASSERT_TRUE(PressWhenShown(kNextPage));
    }
    ASSERT_GT(StepUntil([&] { return Shown(router->dialogLayer); }, 2 * kFps), 0);
    EXPECT_EQ(router->dialogLayer->id, NewUnlockLayer::kGreetingDialog);
    ASSERT_GT(StepUntil([&] { return router->dialogLayer->txtDialog->text().find(ChapterPanel::IslandName(2)) != std::string::npos; }, 3 * kFps), 0)
        << "the dialog names the island";
    ASSERT_TRUE(TapDialogShut());
    ASSERT_GT(StepUntil([&] { return !home->moveLock && router->layerCount == 0; }, 5 * kFps), 0);

    // Island 2 plays: slimes into the bag, the bag into the first machine, and it works them.
    RefineMachine* first = build->GetRefineMachine(GainsType::Gain2, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->stage, BuildStage::Built);
    const auto nearest = [&]() -> std::optional<Vector3> {
        for (const auto& slime : IslandRoster::Current().slimes)
            if (slime && slime->state == Slime::kAlive) return slime->transform()->position();
        return std::nullopt;
    };
    ASSERT_GE(pilot->Chase(nearest, [&] { return avatar->gainsList.size() >= 2; }, 90 * kFps), 0);
    ASSERT_GE(pilot->WalkTo(first->triggerIn()->transform()->position(), 0.3f, 40 * kFps), 0);
    ASSERT_GT(StepUntil([&] { return first->producedCount > 0; }, 60 * kFps), 0);
    EXPECT_GT(home->pence, BigDecimal()) << "its product pays";
}

}  // namespace
