// The story screens on the home scene of a returning player: feature announcements (one after
// another when asked for together), the dialog's portraits and taps, and the HUD's guide panel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/HomeScreenWorld.h"
#include "Controller/CameraHomeController.h"
#include "Managers/GuideManager.h"
#include "Managers/TaskManager.h"
#include "UI/DialogLayer.h"
#include "UI/NewFeatureLayer.h"
#include "UI/TaskPanel.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"

namespace {

using homescreens::HomeScreenTest;

// These paths name objects in the scene's hierarchy, so renaming an object there means changing
// its path here too.
constexpr const char* kFeatureTap = "HomeScreens/NewFeatureLayer/Mask";
constexpr const char* kDialogTap = "HomeScreens/DialogLayer/Mask";
constexpr const char* kGuideNum = "HomeCanvas/HUD/TaskPanel/guidePanel/guideBg/txtNum";
constexpr const char* kGuideTitle = "HomeCanvas/HUD/TaskPanel/guidePanel/txtGuide";

class GuideScreensTest : public HomeScreenTest {
protected:
    NewFeatureLayer& announcement() { return *router().newFeatureLayer; }
    DialogLayer& dialog() { return *router().dialogLayer; }
    TaskPanel& panel() { return *hud().taskPanel; }

    // Taps the announcement as soon as it takes a tap; false when it never showed `id`.
    bool TapAnnouncement(FeatureIds id) {
        // Looks once a frame for at most 90 frames. The id has to match because the same layer
        // shows one announcement after another, and without that check a call for the second could
        // tap the first. The result is whether the press itself went through.
        for (int frames = 0; frames < 30 * 3; ++frames) {
            if (announcement().IsOpen() && announcement().unlockId == id && announcement().closable) return ui.Press(kFeatureTap);
            world.StepFrames(1);
        }
        return false;
    }
};

TEST_F(GuideScreensTest, TwoAnnouncementsAskedTogetherBothShowInOrderWithTheirEffects) {
    // Both buttons have to start out unavailable, or the checks at the end would pass without the
    // announcements doing anything.
    ASSERT_FALSE(UIHomeManager::GetBtnAvailable(hud().btnChapter.get()));
    ASSERT_FALSE(UIHomeManager::GetBtnAvailable(hud().btnEquip.get()));
    int steps = 0;
    // Two steps are queued so that each announcement has one of its own to run when it is done.
    home().AddCallBack([&] { ++steps; });
    home().AddCallBack([&] { ++steps; });
    router().OpenNewFeatureLayer(FeatureIds::Chapter);
    router().OpenNewFeatureLayer(FeatureIds::Equip);
    // Only the announcement on show counts as a layer; the one that waits does not.
    EXPECT_EQ(router().layerCount, 1);

    ASSERT_TRUE(TapAnnouncement(FeatureIds::Chapter));
    ASSERT_TRUE(TapAnnouncement(FeatureIds::Equip)) << "the second waited for the first and then showed";
    // The effects of the second announcement are still to come after its tap, so time passes
    // before the buttons and the layer are read.
    world.Step(2.5f);
    EXPECT_TRUE(UIHomeManager::GetBtnAvailable(hud().btnChapter.get()));
    EXPECT_TRUE(UIHomeManager::GetBtnAvailable(hud().btnEquip.get()));
    EXPECT_EQ(steps, 2) << "each ran the next step of the presentation queue";
    EXPECT_FALSE(announcement().gameObject()->activeSelf());
    EXPECT_EQ(router().layerCount, 0);
    EXPECT_GT(WalkUp(), 1.f) << "the avatar is free again";
}

// Unlike the chapter and equip announcements, this one does not run the next queued step when it
// closes: steps stays 0, and the first task, with id 1, is started instead.
TEST_F(GuideScreensTest, TheTaskAnnouncementStartsTheChainAndLeavesTheQueueWaiting) {
    int steps = 0;
    home().AddCallBack([&] { ++steps; });
    router().OpenNewFeatureLayer(FeatureIds::Task);
    // The icon is read from the button's first child, not from the button itself. The check that
    // it is not empty keeps two missing sprites from counting as a match.
    const std::string taskIcon = hud().btnTask->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->sprite();
    EXPECT_FALSE(taskIcon.empty());
    EXPECT_EQ(router().newFeatureLayer->imageUnlock->sprite(), taskIcon) << "it shows the task button's icon";
    ASSERT_TRUE(TapAnnouncement(FeatureIds::Task));
    world.Step(2.f);
    // This has to stop the test on an empty list, since front() on one is undefined.
    ASSERT_FALSE(TaskManager::Instance()->tasks.empty());
    EXPECT_EQ(TaskManager::Instance()->tasks.front().taskId, 1);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(hud().finger->activeSelf()) << "the finger points at the task banner";
}

TEST_F(GuideScreensTest, AnAnnouncementClosesItselfTwoSecondsAfterItTakesATap) {
    router().OpenNewFeatureLayer(FeatureIds::Chapter);
    world.Step(0.3f);
    // The press may be refused or may go through without effect, and both are fine. The check
    // fails only if the press was delivered and the announcement closed.
    EXPECT_FALSE(ui.Press(kFeatureTap) && !announcement().IsOpen()) << "a tap while it still pops up does nothing";
    EXPECT_TRUE(announcement().IsOpen());
    // Three seconds cover the rest of the pop-up and the two seconds of waiting. No tap is made,
    // so the chapter button shows that the unlock does not depend on one.
    world.Step(3.f);
    EXPECT_FALSE(announcement().gameObject()->activeSelf());
    EXPECT_TRUE(UIHomeManager::GetBtnAvailable(hud().btnChapter.get()));
}

struct FigureCase {
    int figure;
    std::string sprite;  // empty: no portrait
    // GoogleTest finds this function by argument lookup and prints the figure number instead of
    // the raw bytes of the case.
    friend void PrintTo(const FigureCase& c, std::ostream* os) { *os << "figure " << c.figure; }
};

// FigureSprite is static and takes its list as an argument, so this fixture needs no scene.
class DialogFigureTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(DialogFigureTest, AFigureValueNamesItsPortrait) {
    // Figure 0 is entry 0, and from 100 on the entry is the figure less 99: 100 gives p1 and 102
    // gives p3. 103 would be entry 4, past the end of these four, so it has no portrait. Figures
    // 1, 98 and -4 have none either; 1 does not mean p1.
    const std::vector<std::string> sprites{"p0", "p1", "p2", "p3"};
    EXPECT_EQ(DialogLayer::FigureSprite(sprites, GetParam().figure), GetParam().sprite);
}

INSTANTIATE_TEST_SUITE_P(Figures, DialogFigureTest,
                         ::testing::Values(FigureCase{0, "p0"}, FigureCase{100, "p1"}, FigureCase{101, "p2"},
                                           FigureCase{102, "p3"}, FigureCase{103, ""}, FigureCase{1, ""},
                                           FigureCase{98, ""}, FigureCase{-4, ""}),
                         [](const ::testing::TestParamInfo<FigureCase>& info) {
                             // GoogleTest does not allow a minus sign in a test name, so -4
                             // becomes Minus4.
                             const int figure = info.param.figure;
                             return (figure < 0 ? "Minus" + std::to_string(-figure) : std::to_string(figure));
                         });

TEST_F(GuideScreensTest, ATableDialogTypesItsLineAndTakesATapOnlyOnceItIsOut) {
    router().OpenDialogLayer(16, nullptr);
    // After 1.5 seconds the line is partly typed: some text is there, but less than the whole line
    // from the table.
    world.Step(1.5f);
    const std::string line = CfgDialog::Instance().GetDesc(16);
    const std::string shown = test::UiDriver::TextOf("HomeScreens/DialogLayer/Mask/Panel/txtDialog");
    EXPECT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), line.size()) << "the line is still typing";
    // The press itself must succeed here. It reaches the mask, and it is the dialog that ignores
    // it.
    ASSERT_TRUE(ui.Press(kDialogTap));
    EXPECT_TRUE(dialog().IsOpen()) << "a tap before the line is out does nothing";
    // This brings the total to 2.6 seconds, when the whole line is out and the next tap closes the
    // dialog.
    world.Step(1.1f);
    EXPECT_EQ(test::UiDriver::TextOf("HomeScreens/DialogLayer/Mask/Panel/txtDialog"), line);
    EXPECT_EQ(test::UiDriver::TextOf("HomeScreens/DialogLayer/Mask/Panel/Title"), CfgDialog::Instance().GetName(16));
    ASSERT_TRUE(ui.Press(kDialogTap));
    world.Step(0.3f);
    EXPECT_FALSE(dialog().gameObject()->activeSelf());
    EXPECT_EQ(router().layerCount, 0);
}

// The words and the speaker come from the call and not from the dialog table. By 2.3 seconds the
// line is out, and the dialog can be closed and shows its jet object.
TEST_F(GuideScreensTest, GivenWordsShowAsTheyStandUnderTheGivenSpeaker) {
    router().OpenDialogLayerWithWords("Welcome to Tarnwick!", "Pip", 15, 100);
    world.Step(2.3f);
    EXPECT_EQ(test::UiDriver::TextOf("HomeScreens/DialogLayer/Mask/Panel/txtDialog"), "Welcome to Tarnwick!");
    EXPECT_EQ(test::UiDriver::TextOf("HomeScreens/DialogLayer/Mask/Panel/Title"), "Pip");
    EXPECT_TRUE(dialog().isClosable);
    EXPECT_TRUE(dialog().jet->activeSelf());
}

// Dialog 5 (the Refiner robot's first words) leaves the camera where the dialog had it.
TEST_F(GuideScreensTest, OnlyDialogFiveLeavesTheCameraOverTheSpeaker) {
    auto* camera = engine::Camera::main()->gameObject()->GetComponent<CameraHomeController>();
    // Both dialogs run in the same scene one after the other, so each pass has to leave the camera
    // as the next one expects it.
    for (const int id : {5, 16}) {
        SCOPED_TRACE(id);
        router().OpenDialogLayer(id, nullptr);
        // The line must be out by now, or the tap further down would be ignored and the dialog
        // would stay open.
        world.Step(2.6f);
        // The camera is sent to a point 8 units to the side of the avatar, so a return to the
        // player shows as a clear distance. The 0.2 seconds after it cover the 0.1 second move
        // before the position is noted.
        camera->WatchPos(avatar().transform()->position() + engine::Vector3(8, 0, 0), engine::Vector3::zero(), 0.1f);
        world.Step(0.2f);
        const engine::Vector3 away = camera->transform()->position();
        ASSERT_TRUE(ui.Press(kDialogTap));
        world.Step(1.5f);
        // Measures how far the camera went after the dialog closed: hardly at all for dialog 5,
        // and more than 4 units for dialog 16.
        const float moved = engine::Vector3::Distance(camera->transform()->position(), away);
        if (id == 5) EXPECT_LT(moved, 0.1f);
        else EXPECT_GT(moved, 4.f);
        // Dialog 5 leaves the camera away from the player, so it is brought back before the next
        // pass.
        camera->WatchPlayer(0.1f);
        world.Step(0.5f);
    }
}

TEST_F(GuideScreensTest, TheGuidePanelCountsToItsGoalAndIgnoresMore) {
    // The number given to DoGuide matches the title's key, but ProgressGuide takes one more: 4
    // counts on the Guide3 panel and 5 on the Guide4 panel.
    panel().DoGuide(3);
    world.Step(0.5f);
    EXPECT_EQ(test::UiDriver::TextOf(kGuideTitle), engine::Localization::Instance().Get("Guide3"));
    EXPECT_EQ(test::UiDriver::TextOf(kGuideNum), "0/5");
    panel().ProgressGuide(4, 4, true);
    EXPECT_EQ(test::UiDriver::TextOf(kGuideNum), "4/5");
    // A count of 6 is above the goal of 5. It is dropped and not cut down to 5, so the text stays
    // at 4/5 and the next panel does not open.
    panel().ProgressGuide(4, 6, true);
    EXPECT_EQ(test::UiDriver::TextOf(kGuideNum), "4/5") << "above the goal is ignored";
    // Exactly the goal, with the last argument true, moves on to the next panel, which starts from
    // zero with its own goal of 2.
    panel().ProgressGuide(4, 5, true);
    world.Step(0.5f);
    EXPECT_EQ(test::UiDriver::TextOf(kGuideTitle), engine::Localization::Instance().Get("Guide4"))
        << "reaching the goal shows the next panel";
    EXPECT_EQ(test::UiDriver::TextOf(kGuideNum), "0/2");
    // With the last argument false the count still reaches 2/2, but no further panel opens.
    panel().ProgressGuide(5, 2, false);
    world.Step(0.5f);
    EXPECT_EQ(test::UiDriver::TextOf(kGuideNum), "2/2");
    EXPECT_EQ(test::UiDriver::TextOf(kGuideTitle), engine::Localization::Instance().Get("Guide4"))
        << "without the chain the panel stays";
}

TEST_F(GuideScreensTest, AfterTheTutorialDoGuideOnlyClosesAnOpenMachineScreen) {
    router().OpenMachineLayer(nullptr);
    world.Step(0.5f);
    // The screen must really be open first, or finding it closed afterwards would prove nothing.
    ASSERT_TRUE(router().machineLayer->IsOpen());
    GuideManager::Instance()->DoGuide();
    world.Step(1.f);
    EXPECT_FALSE(router().machineLayer->gameObject()->activeSelf());
    EXPECT_FALSE(router().dialogLayer->gameObject()->activeSelf());
    // The guide's step is still OpenBattle after the call, and no dialog was opened.
    EXPECT_EQ(GuideManager::Step(), GuideStep::OpenBattle);
}

}  // namespace
