// The settings panel and screen played on the home island: the switches reach the sound device
// and the next save, the language button steps through the languages and redraws the texts
// written in code, and the links open the build's addresses.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Managers/AudioManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "Openning.h"
#include "Home/Tablet.h"
#include "UI/ChapterLayer.h"
#include "UI/SettingLayer.h"
#include "UI/SettingPanel.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/json/Json.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "support/GameSceneTest.h"
#include "support/UiDriver.h"
#include "support/RecordingAudio.h"

namespace {

// Plays the settings panel and screen in a real home scene whose sound goes to a recording device,
// so clicks and volumes can be read back. Tests press controls by path and compare the result with
// the managers, the localization table, the save store or the preferences. The fixtures further
// down turn on the debug build before the scene opens, which brings the panel's test buttons into
// play. Language, time scale and the debug flag are shared by the whole process.
const std::string kPanel = "HomeScreens/SettingPanel/Mask/Panel/";
const std::string kScreen = "HomeScreens/SettingLayer/Mask/Panel/";

// An island past the tutorial, so its values are saved.
class SettingLayerTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        auto backend = std::make_unique<test::RecordingAudioBackend>();
        // The raw pointer is taken before the move because the audio system owns the backend from
        // then on. It stays usable for as long as that backend is installed.
        device = backend.get();
        engine::AudioSystem::Current().SetBackend(std::move(backend));
        // The finished guide must be in the store before the scene opens, since the scene starts
        // from what is saved.
        SaveKeys::guide.Save(GameSaveStore(), GuideMeta{false, GuideMeta::kOver});
        Open(SceneNames::home);
        // Tests may press buttons only once the opening moves of the scene have released the
        // avatar.
        ASSERT_GT(StepUntil([] { return !HomeManager::Instance()->moveLock; }, 120), 0);
    }

    LayerHomeManager& router() { return *LayerHomeManager::Instance(); }
    HomeManager& home() { return *HomeManager::Instance(); }

    AudioManager& audio() { return *AudioManager::Instance(); }
    SettingLayer& screen() { return *router().settingLayer; }

    // Through the HUD's button and the panel, as a player gets there; waits out the opening.
    void OpenSettings() {
        ASSERT_TRUE(ui.Press("HomeCanvas/HUD/btnSetting"));
        world.Step(0.5f);
        ASSERT_TRUE(ui.Press(kPanel + "btnSetting"));
        world.Step(0.5f);
        ASSERT_TRUE(screen().IsOpen());
        ASSERT_FALSE(router().settingPanel->IsOpen());
        // A count of 1 shows that the panel gave way to the screen: had both stayed open, two
        // layers would be counted.
        ASSERT_EQ(router().layerCount, 1);
    }

    // The index is one of SettingLayer's switch constants. The knob rests at +kKnobX when the
    // switch is on and at -kKnobX when it is off.
    float KnobX(int index) { return router().settingLayer->imgBtns[static_cast<std::size_t>(index)]->transform()->localPosition().x; }

    test::RecordingAudioBackend* device = nullptr;
    // The driver gets a way to advance this fixture's world, so a press can run frames by itself.
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(SettingLayerTest, TheSwitchesSilenceTheDeviceMoveTheirKnobsAndGoIntoTheNextSave) {
    OpenSettings();
    EXPECT_FLOAT_EQ(KnobX(SettingLayer::kSound), SettingLayer::kKnobX);
    EXPECT_FLOAT_EQ(KnobX(SettingLayer::kMusic), SettingLayer::kKnobX);

    ASSERT_TRUE(ui.Press(kScreen + "Sound/btn"));
    world.Step(0.3f);
    EXPECT_FALSE(audio().sound);
    EXPECT_FLOAT_EQ(KnobX(SettingLayer::kSound), -SettingLayer::kKnobX);
    // Entry 1 of each sprite pair is the picture for off.
    EXPECT_EQ(screen().imgBtns[0]->sprite(), screen().btnSprites[1]);
    EXPECT_EQ(screen().iconBtns[0]->sprite(), screen().soundSprites[1]);
    // Last gives the newest start of that clip, here the click of the press just made. It already
    // follows the switch's new state.
    const auto* click = device->Last(audio().clickSound->name());
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->volume, 0.f) << "a click with sound off still plays, silently";

    const auto* music = device->Last(audio().musicSource->clip->name());
    ASSERT_NE(music, nullptr);
    const engine::VoiceId musicVoice = music->voice;  // the press's click grows the list under the pointer
    EXPECT_FLOAT_EQ(device->volumes[musicVoice], AudioManager::kMusicVolume);
    ASSERT_TRUE(ui.Press(kScreen + "Music/btn"));
    world.Step(0.3f);
    EXPECT_FALSE(audio().music);
    // The music's voice is turned down to zero, and the same voice is looked up before and after
    // the press.
    EXPECT_FLOAT_EQ(device->volumes[musicVoice], 0.f);
    EXPECT_FLOAT_EQ(KnobX(SettingLayer::kMusic), -SettingLayer::kKnobX);

    ASSERT_TRUE(ui.Press(kScreen + "Sound/btn"));
    world.Step(0.3f);
    EXPECT_TRUE(audio().sound);
    // The press that turns sound back on is itself heard at full volume, and it does so while
    // music is still off: the two switches do not affect each other.
    EXPECT_FLOAT_EQ(device->Last(audio().clickSound->name())->volume, AudioManager::kSoundVolume);

    ASSERT_TRUE(ui.Press(kScreen + "btnClose"));
    world.Step(0.5f);
    EXPECT_FALSE(screen().IsOpen());
    EXPECT_EQ(router().layerCount, 0);
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    const engine::SaveStore& store = GameSaveStore();
    // The two switches are left in different states, so values saved under each other's key would
    // show up here.
    EXPECT_TRUE(SaveKeys::sound.Load(store));
    EXPECT_FALSE(SaveKeys::music.Load(store));
}

TEST_F(SettingLayerTest, OpeningDrawsAnOffSwitchAtOnceAndTheScreenClosesOnlyAfterItsOpening) {
    audio().music = false;
    router().OpenSettingLayer();
    // A single frame is too short for a knob to slide across, so the off position must have been
    // set directly.
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(KnobX(SettingLayer::kMusic), -SettingLayer::kKnobX) << "no animation on opening";
    EXPECT_EQ(screen().bgStrips[1]->sprite(), screen().bgSprites[1]);
    screen().Close();
    // The refused close is given half a second to take effect. By then the opening is over, so the
    // second call to Close is accepted.
    world.Step(0.5f);
    EXPECT_TRUE(screen().IsOpen()) << "a close during the opening does nothing";
    EXPECT_EQ(router().layerCount, 1);
    screen().Close();
    // No frame is stepped between the call and this check, so hiding cannot wait for an animation.
    EXPECT_FALSE(screen().gameObject()->activeSelf()) << "the screen hides at once";
    EXPECT_EQ(router().layerCount, 0);
}

TEST_F(SettingLayerTest, TheLanguageButtonStepsOnAndRedrawsTheBannerTheSignAndTheMap) {
    TaskManager* tasks = TaskManager::Instance();
    ASSERT_NE(tasks, nullptr);
    // The task list is reduced to task 1 so that the banner's text can be compared with
    // GetDesc(1).
    tasks->tasks.clear();
    tasks->InitTask(1);
    world.StepFrames(10);
    const std::string banner = "HomeCanvas/HUD/TaskPanel/banner/txtName";
    const std::string english = test::UiDriver::TextOf(banner);
    ASSERT_FALSE(english.empty());
    // Starting from 0 makes the 1 read later proof that the button recorded a choice.
    GamePreferences().SetInt(Openning::kLanguageSelectedKey, 0);

    OpenSettings();
    ASSERT_TRUE(ui.Press(kScreen + "btnLanguage"));
    engine::Localization& table = engine::Localization::Instance();
    EXPECT_EQ(table.CurrentLanguage(), "Chinese");
    EXPECT_EQ(GamePreferences().GetInt(Openning::kLanguageSelectedKey, 0), 1);
    EXPECT_EQ(test::UiDriver::TextOf(banner), TaskManager::GetDesc(1));
    // Comparing with the English text rules out a term that merely falls back to English, which
    // would also equal GetDesc(1).
    EXPECT_NE(test::UiDriver::TextOf(banner), english);
    const Tablet* sign = engine::FindObjectOfType<Tablet>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->txtName->text(), table.Get("IslandName1")) << "the island's name sign";
    const ChapterPanel* next = router().chapterLayer->currentPanel.get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->txtName->text(), ChapterPanel::IslandName(2)) << "the island map's next island";

    // Jumps straight to the end of the list, so one press is enough to test the wrap to the first
    // language.
    table.SetCurrentLanguage("Korean");
    ASSERT_TRUE(ui.Press(kScreen + "btnLanguage"));
    EXPECT_EQ(table.CurrentLanguage(), "English") << "after the last language comes the first";
    EXPECT_EQ(test::UiDriver::TextOf(banner), english);
}

// The texts that show a term as it stands follow the button by themselves: the HUD's, the open
// settings screen's and a screen opened later; the choice is on disk for the next start.
TEST_F(SettingLayerTest, APickedLanguageShowsOnTheHudAndTheScreensAndComesBackAtTheNextStart) {
    const std::string caption = "HomeCanvas/HUD/btnSetting/Caption";
    engine::Localization& table = engine::Localization::Instance();
    ASSERT_EQ(test::UiDriver::TextOf(caption), "Settings");
    OpenSettings();
    ASSERT_EQ(test::UiDriver::TextOf(kScreen + "Title"), "Settings");
    // Nine steps on from English reach Japanese.
    for (int press = 0; press < 9; ++press) ASSERT_TRUE(ui.Press(kScreen + "btnLanguage"));
    ASSERT_EQ(table.CurrentLanguage(), "Japanese");

    const std::string japanese = table.Get("Settings");
    // If the translation equalled the English word, the caption checks below would pass without
    // any change of language.
    ASSERT_NE(japanese, "Settings");
    EXPECT_EQ(test::UiDriver::TextOf(caption), japanese);
    EXPECT_EQ(test::UiDriver::TextOf(kScreen + "Title"), japanese);
    EXPECT_EQ(test::UiDriver::TextOf(kScreen + "btnLanguage/txtLuaguage"), table.Get("Language"));
    EXPECT_EQ(test::UiDriver::TextOf(kScreen + "Sound/lbl"), table.Get("Sound"));
    EXPECT_EQ(test::UiDriver::TextOf(kScreen + "btnPolicy/Text"), table.Get("PrivacyPolicy"));
    ASSERT_TRUE(ui.Press(kScreen + "btnClose"));
    world.Step(0.5f);
    ASSERT_TRUE(ui.Press("HomeCanvas/HUD/btnSetting"));
    world.Step(0.5f);
    EXPECT_EQ(test::UiDriver::TextOf(kPanel + "btnTravellerManual/Text"), table.Get("TravellerManual"))
        << "a screen hidden during the switch";

    // A second store reads the file itself. Asking GamePreferences() could return a value that was
    // never written.
    const engine::PreferenceStore onDisk(engine::Application::persistentDataPath());
    EXPECT_EQ(onDisk.GetInt(Openning::kLanguageSelectedKey, 0), 1);
    // A new start: the table begins in its first language until the first scene reads the choice.
    table.SetCurrentLanguage("English");
    Open(kFirstSceneName);
    EXPECT_EQ(table.CurrentLanguage(), "Japanese");
    // Plays on into the home scene, so the caption checked below belongs to a newly made HUD that
    // was never redrawn by the button.
    ASSERT_GT(StepUntilScene(SceneNames::home, 600), 0);
    world.StepFrames(2);
    EXPECT_EQ(test::UiDriver::TextOf(caption), japanese);
}

TEST_F(SettingLayerTest, ALanguageMissingFromTheListGoesToEnglish) {
    std::optional<engine::Localization> table = engine::Localization::Parse(
        R"({"languages": [{"name": "Esperanto", "code": "eo"}, {"name": "English", "code": "en"}], "terms": {}})");
    ASSERT_TRUE(table);
    // The table is shared by the whole process, so a copy is kept and put back at the end of the
    // test.
    const engine::Localization kept = engine::Localization::Instance();
    engine::Localization::Instance() = *table;
    OpenSettings();
    // A freshly parsed table starts in its first language, here one that the button's own list of
    // languages does not hold. There is no place to step on from, so the press has to choose
    // English.
    ASSERT_EQ(engine::Localization::Instance().CurrentLanguage(), "Esperanto");
    ASSERT_TRUE(ui.Press(kScreen + "btnLanguage"));
    EXPECT_EQ(engine::Localization::Instance().CurrentLanguage(), "English");
    engine::Localization::Instance() = kept;
}

TEST_F(SettingLayerTest, TheLinksOpenTheBuildsAddresses) {
    // The expected addresses and version come from the same settings asset as the build's, so they
    // are not repeated in the test.
    const std::optional<std::string> text = engine::Assets::LoadText("Settings/build");
    ASSERT_TRUE(text);
    const engine::Json settings = *engine::ParseJson(*text);
    OpenSettings();
    ASSERT_TRUE(ui.Press(kScreen + "btnPolicy"));
    ASSERT_TRUE(ui.Press(kScreen + "btnFeedback"));
    ASSERT_TRUE(ui.Press(kScreen + "btnDiscord"));
    // Three entries for three presses mean that each opened one address, recorded in the order
    // pressed.
    ASSERT_EQ(world.webLink().opened.size(), 3u);
    EXPECT_EQ(world.webLink().opened[0], settings["privacyPolicyUrl"].get<std::string>());
    EXPECT_EQ(world.webLink().opened[1], settings["feedbackFormUrl"].get<std::string>());
    EXPECT_EQ(world.webLink().opened[2], settings["communityInviteUrl"].get<std::string>());
    EXPECT_EQ(test::UiDriver::TextOf(kScreen + "txtVersion"), settings["version"].get<std::string>());
}

TEST_F(SettingLayerTest, WithoutTheDebugFlagTheTravellerManualOnlyClicks) {
    ASSERT_FALSE(home().isDebug);
    ASSERT_TRUE(ui.Press("HomeCanvas/HUD/btnSetting"));
    world.Step(0.5f);
    // Counted before the press, because earlier presses have already started clicks of their own.
    const std::size_t starts = device->started.size();
    ASSERT_TRUE(ui.Press(kPanel + "btnTravellerManual"));
    world.Step(0.5f);
    EXPECT_TRUE(SaveKeys::guide.Exists(GameSaveStore())) << "the save stays";
    EXPECT_EQ(ActiveScene(), SceneNames::home);
    // The addresses are compared: the newest click must also be the newest sound of any kind. With
    // the count check below, it must have been started by this press.
    EXPECT_EQ(device->Last(audio().clickSound->name()), &device->started.back());
    EXPECT_GT(device->started.size(), starts);
}

// The panel's test buttons: hidden in a normal build, whatever is pressed.
TEST_F(SettingLayerTest, WithoutTheDebugSwitchThePanelShowsNoTestButtons) {
    ASSERT_FALSE(home().isDebug);
    const engine::BigDecimal copper = home().copper;
    ASSERT_TRUE(ui.Press("HomeCanvas/HUD/btnSetting"));
    world.Step(0.5f);
    EXPECT_FALSE(router().settingPanel->debugButtons->activeInHierarchy());
    // The driver must report that the press did not land, since the button sits under an inactive
    // parent.
    EXPECT_FALSE(ui.Press(kPanel + "Debug/btnTestCopper"));
    EXPECT_FALSE(ui.Press(kPanel + "Debug/btnTimeScale"));
    world.Step(0.5f);
    EXPECT_EQ(home().copper, copper);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

// Wherever the HUD puts its settings button, the panel comes in from the left at its height
// and goes back out to the left.
TEST_F(SettingLayerTest, ThePanelSlidesInAtTheHeightOfTheHudsSettingButtonAndBackOut) {
    engine::Transform* button = test::UiDriver::Find("HomeCanvas/HUD/btnSetting")->transform();
    engine::Transform* panel = router().settingPanel->bg.get();
    for (const float lower : {0.f, -40.f}) {
        SCOPED_TRACE(lower);
        // The offset is subtracted, so the first round leaves the button where the HUD put it and
        // the second, with -40, raises it by 40. The panel has to follow it.
        button->set_localPosition(button->localPosition() - engine::Vector3(0, lower, 0));
        ASSERT_TRUE(ui.Press("HomeCanvas/HUD/btnSetting"));
        // Read before any step of the test's own, while the panel is still near its starting point
        // outside.
        const float enteringX = panel->localPosition().x;
        world.Step(0.5f);
        const float restX = panel->localPosition().x;
        EXPECT_LT(enteringX, restX - 250) << "it enters from the left";
        // World positions include the canvas scale. Dividing by it brings the distance back to the
        // layout units of kBelowSettingButton.
        const float scale = button->lossyScale().y;
        EXPECT_NEAR((button->position().y - panel->position().y) / scale, SettingPanel::kBelowSettingButton, 0.5f);

        ASSERT_TRUE(ui.Press(kPanel + "btnClose"));
        // Three frames catch the panel on its way out: already more than 50 to the left, not
        // hidden yet.
        world.StepFrames(3);
        EXPECT_LT(panel->localPosition().x, restX - 50) << "it leaves to the left";
        world.Step(0.3f);
        EXPECT_FALSE(router().settingPanel->gameObject()->activeSelf());
        EXPECT_EQ(router().layerCount, 0);
    }
}

// A debug build: the switch is read when the home manager is made.
class SettingPanelDebugTest : public SettingLayerTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which opens the scene and with it makes the home
        // manager that reads the flag.
        HomeManager::debugBuild = true;
        SettingLayerTest::SetUp();
    }
    // The flag is static, so if it stayed on, later tests would also start as debug builds.
    void TearDown() override { HomeManager::debugBuild = false; }

    void OpenPanel() {
        ASSERT_TRUE(ui.Press("HomeCanvas/HUD/btnSetting"));
        world.Step(0.5f);
        ASSERT_TRUE(router().settingPanel->debugButtons->activeInHierarchy());
    }
};

// One test button and the grant expected from it. The reader is a plain function pointer, which
// lambdas without captures convert to, and it returns double so that BigDecimal, int and double
// balances fit one test.
struct GrantCase {
    const char* button;
    double (*read)(const HomeManager&);
    double grant;
};

// GoogleTest finds this overload by the argument's type and prints the button's name in failures
// instead of the struct's bytes.
void PrintTo(const GrantCase& c, std::ostream* out) { *out << c.button; }

class SettingPanelGrantTest : public SettingPanelDebugTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(SettingPanelGrantTest, EachTestButtonGrantsItsOwnCurrency) {
    OpenPanel();
    const GrantCase& c = GetParam();
    const double before = c.read(home());
    ASSERT_TRUE(ui.Press(kPanel + "Debug/" + c.button));
    world.Step(0.2f);
    // The difference is compared, so the balance the scene starts with does not matter.
    EXPECT_DOUBLE_EQ(c.read(home()) - before, c.grant);
}

// Each case is named after its button, so a failing run names the button at once. The pence grant
// given here holds for the first island.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SettingPanelGrantTest,
    ::testing::Values(
        GrantCase{"btnTestCopper", [](const HomeManager& h) { return static_cast<double>(h.copper); }, 1e8},
        GrantCase{"btnTestPence", [](const HomeManager& h) { return static_cast<double>(h.pence); }, 1e12},  // the first island
        GrantCase{"btnTestDiamond", [](const HomeManager& h) { return h.diamond; }, 10000},
        GrantCase{"btnTestHonor", [](const HomeManager& h) { return h.honor; }, 10000},
        GrantCase{"btnTestLeaf", [](const HomeManager& h) { return h.leaf; }, 10000},
        GrantCase{"btnTestSmith", [](const HomeManager& h) { return static_cast<double>(h.weaponTicket); }, 10000}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(SettingPanelDebugTest, TheSpeedButtonStepsTheTimeScaleRound) {
    OpenPanel();
    // The fourth press wraps from 8 to 1, which also leaves the process-wide time scale as the
    // other tests expect it.
    for (const float expected : {2.f, 4.f, 8.f, 1.f}) {
        ASSERT_TRUE(ui.Press(kPanel + "Debug/btnTimeScale"));
        EXPECT_FLOAT_EQ(home().timeScale, expected);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), expected);
    }
}

// The parameter is a button's path below the panel. One of the two lies outside the debug group:
// in a debug build the traveller manual wipes the save, while in a normal one it merely clicks.
class SettingPanelWipeTest : public SettingPanelDebugTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingPanelWipeTest, WipesTheSaveAndStartsOver) {
    OpenPanel();
    ASSERT_TRUE(SaveKeys::guide.Exists(GameSaveStore()));
    ASSERT_TRUE(ui.Press(kPanel + GetParam()));
    // The save is gone as soon as the press returns. The change to the opening scene follows over
    // the next frames.
    EXPECT_FALSE(SaveKeys::guide.Exists(GameSaveStore()));
    EXPECT_GT(StepUntilScene(SceneNames::openning, 300), 0);
}

// GoogleTest does not accept a slash in a case name, so the part after the last one is used:
// "Debug/btnTestClear" is cut at 6. Without a slash rfind returns npos, and npos + 1 wraps to 0,
// which keeps the whole of "btnTravellerManual".
INSTANTIATE_TEST_SUITE_P(Buttons, SettingPanelWipeTest, ::testing::Values("Debug/btnTestClear", "btnTravellerManual"),
                         [](const auto& info) { return std::string(info.param).substr(std::string(info.param).rfind('/') + 1); });

}  // namespace
