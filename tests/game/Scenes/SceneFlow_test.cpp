// The flow from scene to scene through the real scenes: start-up, the trips between the island
// and the battle scenes, and the loading scene between islands.
#include <gtest/gtest.h>

#include <ostream>

#include "Loading.h"
#include "Managers/AudioManager.h"
#include "Managers/ClothManager.h"
#include "Managers/FabManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/LayerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Managers/WeaponManager.h"
#include "Openning.h"
#include "SceneFader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "support/GameSceneTest.h"
#include "support/UiDriver.h"

namespace {

using engine::Ref;
using test::UiDriver;

// The checks count frames at this rate, so 15 frames are half a second.
constexpr int kFramesPerSecond = 30;

// The tests hold objects through Ref, which turns false once its object is destroyed. That is how
// they tell a manager kept across a load from one that was removed, where a plain pointer would
// dangle.
class SceneFlowTest : public gametest::GameSceneTest {
protected:
    // Opens the island and lets its objects start.
    void OpenHome() {
        Open(SceneNames::home);
        world.StepFrames(1);
    }

    // The trip a battle on the island starts: the circle wipe carries the home router into the
    // battle scene, whose own wipe then opens.
    void EnterBattleFromHome(int mode) {
        // The island comes first because it brings the FabManager whose mode is set next, and the
        // mode must be set before the wipe, which picks the battle scene by it: 0 leads to
        // battleSeasons, any other value to battleDeck.
        OpenHome();
        FabManager::Instance()->mode = mode;
        LayerHomeManager::Instance()->OpenCircleLayer();
        ASSERT_GT(StepUntilScene(mode != 0 ? SceneNames::battleDeck : SceneNames::battleSeasons, 5 * kFramesPerSecond), 0);
        // Long enough for the battle's own wipe to open and hide itself, so that callers start
        // with no wipe running. A failed assertion here leaves just this helper, which is why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        world.Step(1.5f);
        ASSERT_FALSE(LayerManager::Instance()->circleLayer->gameObject()->activeSelf());
    }
};

// --- start-up ------------------------------------------------------------------------------

TEST_F(SceneFlowTest, StartUpLoadsTheIslandOneSecondAfterTheFirstSceneAndNeedsNoPress) {
    Open(kFirstSceneName);
    EXPECT_FLOAT_EQ(engine::Application::renderScale(), 0.8f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.0333f);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    Openning* openning = engine::FindObjectOfType<Openning>();
    ASSERT_NE(openning, nullptr);

    world.StepFrames(1);
    EXPECT_EQ(UiDriver::TextOf("Canvas/txtLoading"), "Loading.") << "the first tick comes at once";
    EXPECT_FALSE(UiDriver::Find("Canvas/Pictures/Picture0")->activeSelf());
    EXPECT_TRUE(UiDriver::Find("Canvas/Pictures/Picture1")->activeSelf());

    // With the frame above this makes 29 frames, one short of a second. The second tick has come
    // by then, as the two dots show, but not the third.
    world.StepFrames(kFramesPerSecond - 2);
    EXPECT_EQ(openning->async, nullptr) << "not before one second";
    EXPECT_EQ(UiDriver::TextOf("Canvas/txtLoading"), "Loading..");
    world.StepFrames(1);
    ASSERT_NE(openning->async, nullptr) << "the third tick starts the load";
    EXPECT_TRUE(openning->async->allowSceneActivation);

    // One less than kLoadFrames, because the load began within the frame stepped just before.
    EXPECT_EQ(StepUntilScene(SceneNames::home, 10), engine::SceneManager::kLoadFrames - 1)
        << "the island takes over as soon as it has loaded";
}

TEST_F(SceneFlowTest, TheFirstScenesCoverSurvivesIntoTheIslandAndFadesOutThere) {
    Open(kFirstSceneName);
    // Taken in the first scene, so the checks after the load speak of this very cover and not of
    // one the island might bring.
    Ref<SceneFader> fader = engine::FindObjectOfType<SceneFader>();
    ASSERT_TRUE(fader);
    ASSERT_GT(StepUntilScene(SceneNames::home, 2 * kFramesPerSecond), 0);
    ASSERT_TRUE(fader) << "kept across the load";
    // On arrival the cover is still opaque; the fade begins with the island's first frame, so no
    // bare frame shows in between.
    EXPECT_FLOAT_EQ(fader->canvasGroup->alpha, 1);

    world.StepFrames(1);
    EXPECT_EQ(fader->status, SceneFader::kFadingOut);
    EXPECT_FALSE(fader->bgStarNode->activeSelf()) << "the stars go at once";
    // Brackets the length of the fade: after 0.4 s a trace of the cover is left, and after 0.6 s
    // the object is gone.
    world.Step(0.4f);
    ASSERT_TRUE(fader);
    EXPECT_GT(fader->canvasGroup->alpha, 0);
    EXPECT_LT(fader->canvasGroup->alpha, 0.3f);
    world.Step(0.2f);
    EXPECT_FALSE(fader) << "a finished fade-out destroys the cover";
}

// --- the managers kept across loads ------------------------------------------------------------

// The one live manager of its class is `kept`: the scene's copy destroyed itself.
template <class T>
void ExpectTheKeptOneIsTheOnlyOne(const Ref<T>& kept) {
    // Stops here if the kept object died. Otherwise it must be both what Instance() returns and
    // the sole object of its type, which rules out a second copy that lives on unseen.
    ASSERT_TRUE(kept) << "kept across the load";
    EXPECT_EQ(T::Instance(), kept.get());
    EXPECT_EQ(engine::FindObjectsOfType<T>().size(), 1u);
}

// Two policies meet here. The record, the cloths and the weapons keep the old object and drop the
// scene's copy, while the audio manager does the reverse.
TEST_F(SceneFlowTest, KeptManagersSurviveAReloadWhileTheNewCopiesDestroyThemselves) {
    OpenHome();
    Ref<FabManager> record = FabManager::Instance();
    Ref<ClothManager> cloths = ClothManager::Instance();
    Ref<WeaponManager> weapons = WeaponManager::Instance();
    Ref<AudioManager> audio = AudioManager::Instance();
    ASSERT_TRUE(record && cloths && weapons && audio);
    // These values mark the old objects: a fresh copy taking their place would not carry them.
    record->mode = 3;
    record->isBattled = true;
    weapons->weaponEquiped[0] = 7;

    scenes().LoadScene(SceneNames::home);
    // Leaves time for the load and for the surplus copies to be destroyed before they are counted.
    world.StepFrames(2);

    ExpectTheKeptOneIsTheOnlyOne(record);
    ExpectTheKeptOneIsTheOnlyOne(cloths);
    ExpectTheKeptOneIsTheOnlyOne(weapons);
    // Needed again because an assertion that fails inside the helper returns from the helper
    // alone, and the lines below dereference both.
    ASSERT_TRUE(record && weapons);
    EXPECT_EQ(record->mode, 3) << "the kept record carries its state";
    EXPECT_TRUE(record->isBattled);
    EXPECT_EQ(weapons->weaponEquiped[0], 7);

    EXPECT_FALSE(audio) << "audio: the newest manager wins";
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);
    // The surviving audio manager has moved out of the island's scene, so the next load will not
    // take it away with the scene.
    EXPECT_EQ(AudioManager::Instance()->gameObject()->scene(), &scenes().keptScene())
        << "the new audio manager is kept in turn";
}

// --- island and battle ---------------------------------------------------------------------

struct BattleTrip {
    // The mode written to the record, and the scene it must lead to.
    int mode;
    const char* scene;

    friend void PrintTo(const BattleTrip& t, std::ostream* os) { *os << "mode " << t.mode; }
};

class SceneFlowBattleTest : public SceneFlowTest, public ::testing::WithParamInterface<BattleTrip> {};

// Follows the wipe along its timeline: shut after 28 frames, still on the island at 3.4 s, in the
// battle a few frames later. The home router lives through the load and goes in the battle's first
// frame.
TEST_P(SceneFlowBattleTest, TheCircleWipeCarriesTheHomeRouterIntoTheBattleOfTheRecordsMode) {
    OpenHome();
    Ref<FabManager> record = FabManager::Instance();
    record->mode = GetParam().mode;
    Ref<LayerHomeManager> homeRouter = LayerHomeManager::Instance();
    Ref<CircleLayer> homeWipe = homeRouter->circleLayer;

    homeRouter->OpenCircleLayer();
    EXPECT_TRUE(homeWipe->gameObject()->activeInHierarchy());
    world.StepFrames(28);
    EXPECT_FLOAT_EQ(homeWipe->radius, 0) << "shut before the battle loads";
    // 28 frames are about 0.93 s, so this steps some 2.47 s and stops 3.4 s after the call, just
    // before the load is due.
    world.Step(3.4f - 28.f / kFramesPerSecond);
    EXPECT_EQ(ActiveScene(), SceneNames::home) << "the battle loads 3.5 s after the call";

    ASSERT_GT(StepUntilScene(GetParam().scene, 10), 0);
    EXPECT_TRUE(homeRouter) << "the home router came along";
    EXPECT_EQ(FabManager::Instance(), record.get());
    EXPECT_EQ(engine::FindObjectsOfType<FabManager>().size(), 1u);

    // Removal is the work of the battle's own objects as they start, so it takes one frame after
    // the arrival.
    world.StepFrames(1);
    EXPECT_FALSE(homeRouter) << "the battle's start destroys the home router";
    LayerManager* battleRouter = LayerManager::Instance();
    ASSERT_NE(battleRouter, nullptr);
    EXPECT_TRUE(battleRouter->circleLayer->gameObject()->activeInHierarchy());
    // Held with radius 0 means the battle begins as fully covered as the island ended, and the
    // change of scene stays hidden.
    EXPECT_EQ(battleRouter->circleLayer->state, CircleLayer::kHeld) << "its own wipe opens";
    EXPECT_FLOAT_EQ(battleRouter->circleLayer->radius, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SceneFlowBattleTest,
                         ::testing::Values(BattleTrip{0, SceneNames::battleSeasons},
                                           BattleTrip{2, SceneNames::battleDeck}));

TEST_F(SceneFlowTest, BackHomeBehindTheBattleWipeTheHomeRemovesTheBattleRouterAndOpensItsOwnWipe) {
    // Without this wrapper the test would go on after a failed entry and use a battle router that
    // may not exist.
    ASSERT_NO_FATAL_FAILURE(EnterBattleFromHome(0));
    Ref<LayerManager> battleRouter = LayerManager::Instance();

    battleRouter->OpenCircleLayer(false);
    // The way home is shorter than the way in: still in the battle at 1.4 s, on the island at most
    // five frames later.
    world.Step(1.4f);
    EXPECT_EQ(ActiveScene(), SceneNames::battleSeasons);
    ASSERT_GT(StepUntilScene(SceneNames::home, 5), 0);
    EXPECT_TRUE(battleRouter) << "kept across the load";

    world.StepFrames(1);
    EXPECT_FALSE(battleRouter);
    CircleLayer* wipe = LayerHomeManager::Instance()->circleLayer.get();
    EXPECT_TRUE(wipe->gameObject()->activeInHierarchy());
    EXPECT_EQ(wipe->state, CircleLayer::kHeld);
    // Half a second and 29 frames come to about 1.47 s, by which time the wipe has left its held
    // state and hidden itself.
    world.Step(0.5f + 29.f / kFramesPerSecond);
    EXPECT_FALSE(wipe->gameObject()->activeSelf()) << "the hole grew back and the wipe put itself away";
}

// Behind the overlay the old router is not dropped in the island's first frame as it is behind the
// wipe: it is still there after one frame and gone half a second later. The home's circle wipe
// stays unused on this path.
TEST_F(SceneFlowTest, BackHomeBehindTheLoadingOverlayTheBattleRouterGoesHalfASecondAfterTheArrival) {
    ASSERT_NO_FATAL_FAILURE(EnterBattleFromHome(1));
    Ref<LayerManager> battleRouter = LayerManager::Instance();

    battleRouter->OpenLoadingLayer(false);
    ASSERT_GT(StepUntilScene(SceneNames::home, 2 * kFramesPerSecond), 0);
    world.StepFrames(1);
    LoadingLayer* overlay = LayerHomeManager::Instance()->loadingLayer.get();
    EXPECT_TRUE(overlay->gameObject()->activeInHierarchy()) << "the home's own overlay takes over";
    // One frame of fading has already run, so the alpha is compared with 0.9 and not with 1.
    EXPECT_GT(overlay->canvasGroup->alpha, 0.9f) << "its fade-out starts from fully shown";
    EXPECT_TRUE(battleRouter);
    EXPECT_FALSE(LayerHomeManager::Instance()->circleLayer->gameObject()->activeSelf());

    world.Step(0.5f);
    EXPECT_FALSE(battleRouter);
    world.Step(0.6f);
    EXPECT_FLOAT_EQ(overlay->canvasGroup->alpha, 0);
    // At the end of the fade the overlay is transparent but still active, unlike the wipe, which
    // deactivates itself.
    EXPECT_TRUE(overlay->gameObject()->activeInHierarchy());
}

// One way to retry and its outcome: viaCircle chooses the wipe or the overlay, and routerKept
// tells whether the battle router outlives the load.
struct Retry {
    bool viaCircle;
    int mode;
    const char* scene;
    bool routerKept;

    friend void PrintTo(const Retry& r, std::ostream* os) {
        *os << (r.viaCircle ? "circle" : "loading") << " retry in mode " << r.mode;
    }
};

class SceneFlowRetryTest : public SceneFlowTest, public ::testing::WithParamInterface<Retry> {};

// The battle scene is opened twice. The first time brings the record into being so that its mode
// can be set; the second starts a battle that reads it.
TEST_P(SceneFlowRetryTest, ARetryLoadsItsBattleSceneAndKeepsTheRouterOnlyInAChallengeBehindTheWipe) {
    Open(SceneNames::battleSeasons);
    world.StepFrames(1);
    // The battle takes its mode from the record when it starts, so the record is set first.
    FabManager::Instance()->mode = GetParam().mode;
    Open(SceneNames::battleSeasons);
    world.StepFrames(1);
    // Taken after the second load, so it is the router of the battle being retried.
    Ref<LayerManager> router = LayerManager::Instance();
    // The argument true asks for a retry; the trips home pass false.
    if (GetParam().viaCircle) router->OpenCircleLayer(true);
    else router->OpenLoadingLayer(true);

    // Waits for any change of scene, so a wrong destination shows up in the comparison below and
    // not as a timeout.
    ASSERT_GT(StepUntilNextScene(2 * kFramesPerSecond), 0);
    EXPECT_EQ(ActiveScene(), GetParam().scene);
    EXPECT_EQ(static_cast<bool>(router), GetParam().routerKept);
}

// The rows show that the destination depends on the way taken and not on the mode: the wipe leads
// to battleDeck even in mode 0, the overlay to battleSeasons even in mode 2. The router is kept in
// one row, the wipe in mode 1.
INSTANTIATE_TEST_SUITE_P(Retries, SceneFlowRetryTest,
                         ::testing::Values(Retry{true, 0, SceneNames::battleDeck, false},
                                           Retry{true, 1, SceneNames::battleDeck, true},
                                           Retry{false, 0, SceneNames::battleSeasons, false},
                                           Retry{false, 2, SceneNames::battleSeasons, false}));

// --- the loading scene between islands ---------------------------------------------------------

class LoadingSceneTest : public SceneFlowTest {
protected:
    // Reads the state the loading scene has handed to its animator: 0 while it waits, 1 once the
    // closing has begun. It needs the loading scene to be the active one, as the lookup is not
    // checked.
    int AnimState() { return engine::FindObjectOfType<Loading>()->anim->GetInteger(Loading::kStateParameter); }
};

TEST_F(LoadingSceneTest, AFastLoadIsHeldUntilSixSecondsAndTheIslandTakesOverTwoAndAHalfSecondsLater) {
    Open(SceneNames::loading);
    world.StepFrames(1);
    EXPECT_TRUE(UiDriver::Find("LayerHomeManager/CloudLayer")->activeSelf()) << "the clouds part";
    world.Step(0.5f);
    EXPECT_EQ(AnimState(), 0);
    EXPECT_FALSE(UiDriver::Find("LayerHomeManager/CloudLayer")->activeSelf());

    // The first frame and the half second make 16 frames, and 180 - 1 - 16 = 163 more bring the
    // total to 179, the last frame before six seconds.
    world.StepFrames(6 * kFramesPerSecond - 1 - 16);
    Loading* loading = engine::FindObjectOfType<Loading>();
    ASSERT_NE(loading->async, nullptr);
    // A load that may not activate yet stops at 0.9, so this value means it is finished and held
    // back.
    EXPECT_FLOAT_EQ(loading->async->progress(), 0.9f) << "loaded long ago";
    EXPECT_FALSE(loading->async->allowSceneActivation);
    ASSERT_EQ(AnimState(), 0) << "not before six seconds";

    world.StepFrames(1);
    EXPECT_EQ(AnimState(), 1) << "the first tick with more than six seconds starts the closing";
    // The closing runs for 2.5 s. At 2.4 s the island must still be waiting, and the three frames
    // allowed below cover the rest.
    world.Step(2.4f);
    ASSERT_EQ(ActiveScene(), SceneNames::loading);
    EXPECT_TRUE(UiDriver::Find("LayerHomeManager/CloudLayer")->activeSelf()) << "the clouds gathered";
    EXPECT_FALSE(loading->async->allowSceneActivation);
    EXPECT_GT(StepUntilScene(SceneNames::home, 3), 0);
}

TEST_F(LoadingSceneTest, ASlowLoadIsWaitedForUntilNinetyPercent) {
    Open(SceneNames::loading);
    // Scaled time races ahead of the frames, so the six seconds pass while the load still runs.
    engine::Time::set_timeScale(100);
    // At a scale of 100 each frame counts for about 3.33 s, so two frames reach 6.67 s while the
    // load has advanced by just two frames.
    world.StepFrames(2);
    Loading* loading = engine::FindObjectOfType<Loading>();
    EXPECT_GT(loading->time, 6);
    EXPECT_LT(loading->async->progress(), 0.9f);
    // Time is up but the load is not, so the closing must not have begun: both conditions have to
    // hold.
    ASSERT_NE(AnimState(), 1);
    world.StepFrames(1);
    ASSERT_NE(AnimState(), 1) << "the ticks of that frame still saw the load below 90 %";
    EXPECT_FLOAT_EQ(loading->async->progress(), 0.9f);

    // Back to normal speed, so that the length of the closing can be measured in frames below.
    engine::Time::set_timeScale(1);
    EXPECT_GT(StepUntil([&] { return AnimState() == 1; }, kFramesPerSecond), 0)
        << "the next tick starts the closing";
    EXPECT_EQ(ActiveScene(), SceneNames::loading);
    // The lower bound matters as well: the island must not appear before two seconds of closing
    // have passed, even though the load was late.
    EXPECT_GT(StepUntilScene(SceneNames::home, 3 * kFramesPerSecond), 2 * kFramesPerSecond);
}

// The saved island number and the name of the picture it must give.
struct IslandPicture {
    int circulate;  // -1: never saved
    const char* sprite;

    friend void PrintTo(const IslandPicture& p, std::ostream* os) { *os << "circulate " << p.circulate; }
};

class LoadingSceneIslandTest : public LoadingSceneTest, public ::testing::WithParamInterface<IslandPicture> {};

TEST_P(LoadingSceneIslandTest, TheIslandNumberModFourPicksThePicture) {
    // A negative number leaves the key unsaved, so the scene falls back on its default. Saving has
    // to come before the scene opens, since the picture is checked after its first frame.
    if (GetParam().circulate >= 0) SaveKeys::circulate.Save(GameSaveStore(), GetParam().circulate);
    Open(SceneNames::loading);
    world.StepFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<Loading>()->img->sprite(), GetParam().sprite);
}

// 3 stays 3, while 5 wraps round to 5 mod 4 = 1. A save without the number gives the first
// picture.
INSTANTIATE_TEST_SUITE_P(Islands, LoadingSceneIslandTest,
                         ::testing::Values(IslandPicture{-1, "island_0"}, IslandPicture{3, "island_3"},
                                           IslandPicture{5, "island_1"}));

}  // namespace
