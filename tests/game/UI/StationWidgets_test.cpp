/*
 * Runs the bubble and bars that float over a station in a small hand-built world, checking what
 * they show, when they appear and how they leave. Build puts the canvas and the managers in place,
 * adds the widget to a station and steps one frame before the test body takes over. From there a
 * test calls the widget directly and moves game time through the world, then reads back
 * transforms, alpha, texts and active flags. Widgets can also be driven from outside: the drop
 * manager switches the battery effect, and disabling a station ends its alarm. Timed checks sample
 * a little before or after a change is due, so a different duration in a widget can break several
 * of them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Managers/BuildManager.h"
#include "Managers/DropManager.h"
#include "UI/ProgressBar.h"
#include "UI/ProgressCropBar.h"
#include "UI/UpgradeBar.h"
#include "UI/WareBubble.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "support/World.h"

namespace {

using engine::Vector3;

// Tolerance for positions and alpha that a motion has brought to their end value. Values that are
// set outright are compared with EXPECT_FLOAT_EQ or EXPECT_EQ instead.
constexpr float kNear = 1e-3f;

// An island with its world canvas, registry and drop manager, and one station at `stationAt`.
class StationWidgetsTest : public ::testing::Test {
protected:
    // The height is 0, so the absolute heights 1 and 3 in the bubble tests are also offsets from
    // the station.
    static constexpr Vector3 kStationAt{4, 0, 6};

    // Creates the canvas and both managers before the widget, so the widget finds them from the
    // start. The optional setup runs right after AddComponent and before the first frame, which is
    // the moment to set fields such as icons and offsets. The scene owns what is created here; the
    // returned pointer is for looking and calling.
    template <class Widget>
    Widget* Build(const std::function<void(Widget&)>& setup = {}) {
        Widget* widget = nullptr;
        world.Build([&](engine::Scene&) {
            canvas = engine::ui::WorldCanvas("WorldCanvas").Build(nullptr).root();
            engine::GameObject::Create("BuildManager")->AddComponent<BuildManager>();
            drop = engine::GameObject::Create("DropManager")->AddComponent<DropManager>();
            widget = Station("Station", kStationAt)->AddComponent<Widget>();
            if (setup) setup(*widget);
        });
        // One frame passes before the widget is handed out, so tests see it after its first
        // update.
        world.StepFrames(1);
        return widget;
    }

    // A bare object with a position is enough of a station for these widgets; no machine component
    // is attached.
    static engine::GameObject* Station(const char* name, Vector3 at) {
        engine::GameObject* station = engine::GameObject::Create(name);
        station->transform()->set_position(at);
        return station;
    }

    // Steps frame by frame until the predicate holds or the time is up; the seconds it took.
    template <class Predicate>
    float StepUntil(Predicate done, float limit) {
        // The predicate is tested before a frame is stepped, so a condition that already holds
        // costs no time and gives 0. Running out of time is not a failure here: the result is then
        // at least the limit, and the caller has to check the state itself. The result grows in
        // whole frames, so it can exceed the moment of change by up to one frame.
        float elapsed = 0;
        while (!done() && elapsed < limit) {
            world.StepFrames(1);
            elapsed += test::World::kFrameSeconds;
        }
        return elapsed;
    }

    test::World world;
    // Filled in by Build and not owned. A test that builds its own world leaves canvas null, and
    // drop too unless it assigns it.
    engine::GameObject* canvas = nullptr;
    DropManager* drop = nullptr;
};

// ---- WareBubble ----

TEST_F(StationWidgetsTest, BubbleIsMadeTransparentOnTheWorldCanvasTwoAboveItsStation) {
    // Nothing has been reported to the bubble yet, so this is its resting state: it exists, but at
    // alpha 0 and at height 0 + 2 = 2, from which it later rises to 3 or sinks to 1.
    WareBubble* bubble = Build<WareBubble>();
    ASSERT_TRUE(bubble->UIbar);
    EXPECT_EQ(bubble->UIbar->transform()->parent(), canvas->transform());
    EXPECT_NEAR(bubble->UIbar->transform()->position().y, kStationAt.y + 2, kNear);
    EXPECT_FLOAT_EQ(bubble->canvasGroup->alpha, 0.f);
    EXPECT_EQ(bubble->state, WareBubble::Hidden);
}

struct BubbleTextCase {
    const char* name;
    int num;
    int numMax;
    const char* text;
    bool full;

    // Makes a failing case print its name; without it gtest would dump the raw bytes of the
    // struct.
    friend void PrintTo(const BubbleTextCase& c, std::ostream* os) { *os << c.name; }
};

class StationWidgetsBubbleTextTest : public StationWidgetsTest, public ::testing::WithParamInterface<BubbleTextCase> {};

// The text and the flag change inside UpdateBar itself, so no frame is stepped before they are
// read.
TEST_P(StationWidgetsBubbleTextTest, ShowsCountOverMaximumOrFull) {
    const BubbleTextCase& c = GetParam();
    WareBubble* bubble = Build<WareBubble>();
    bubble->UpdateBar(c.num, c.numMax);
    EXPECT_EQ(bubble->txt->text(), c.text);
    EXPECT_EQ(bubble->isFull, c.full);
}

// Full means that count and maximum are equal: 27 of 27 gives "Full", while 40 of 36 still prints
// its numbers and leaves the flag off. The names become part of the test names, so they must be
// unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(StationWidgetsCounts, StationWidgetsBubbleTextTest,
                         ::testing::Values(BubbleTextCase{"MachineStack", 12, 27, "12/27", false},
                                           BubbleTextCase{"MachineFull", 27, 27, "Full", true},
                                           BubbleTextCase{"EmptyWarehouse", 0, 36, "0/36", false},
                                           BubbleTextCase{"OverTheMaximum", 40, 36, "40/36", false}),
                         [](const auto& info) { return info.param.name; });

struct BubbleLifeCase {
    const char* name;
    int num;
    float after;  // seconds after the update
    bool shown;

    friend void PrintTo(const BubbleLifeCase& c, std::ostream* os) { *os << c.name; }
};

class StationWidgetsBubbleLifeTest : public StationWidgetsTest, public ::testing::WithParamInterface<BubbleLifeCase> {};

// The maximum is 27 in each case, so a count of 12 starts the two-second stay and a count of 27
// makes the bubble full and keeps it up. The sample times leave room for the motions: 1.6 s is
// still inside the stay, and by 2.5 s the stay and the sinking are both over.
TEST_P(StationWidgetsBubbleLifeTest, LeavesTwoSecondsAfterItsLastUpdateUnlessFull) {
    const BubbleLifeCase& c = GetParam();
    WareBubble* bubble = Build<WareBubble>();
    bubble->UpdateBar(c.num, 27);
    world.Step(c.after);
    const engine::Transform* bar = bubble->UIbar->transform();
    if (c.shown) {
        // A risen bubble stands one unit above its starting height of 2. A departed one ends one
        // unit below it, at 1, so it sinks further than it rose.
        EXPECT_EQ(bubble->state, WareBubble::Shown);
        EXPECT_NEAR(bubble->canvasGroup->alpha, 1.f, kNear);
        EXPECT_NEAR(bar->position().y, 3.f, kNear);
    } else {
        EXPECT_EQ(bubble->state, WareBubble::Hidden);
        EXPECT_NEAR(bubble->canvasGroup->alpha, 0.f, kNear);
        EXPECT_NEAR(bar->position().y, 1.f, kNear);
    }
}

INSTANTIATE_TEST_SUITE_P(StationWidgetsTimes, StationWidgetsBubbleLifeTest,
                         ::testing::Values(BubbleLifeCase{"RisenAfterAFifth", 12, 0.3f, true},
                                           BubbleLifeCase{"StillThereAfterOneAndAHalf", 12, 1.6f, true},
                                           BubbleLifeCase{"GoneAfterTwoAndAHalf", 12, 2.5f, false},
                                           BubbleLifeCase{"FullStays", 27, 6.f, true}),
                         [](const auto& info) { return info.param.name; });

// The second update comes at 1.2 s. The first check is 2.6 s after the first update, when a bubble
// left alone would be gone, but just 1.4 s after the second. Another 1.2 s makes 2.6 s since the
// second update, and now it has left.
TEST_F(StationWidgetsTest, UpdatingAShownBubbleRestartsItsTwoSeconds) {
    WareBubble* bubble = Build<WareBubble>();
    bubble->UpdateBar(1, 27);
    world.Step(1.2f);
    bubble->UpdateBar(2, 27);
    world.Step(1.4f);
    EXPECT_EQ(bubble->state, WareBubble::Shown);
    EXPECT_EQ(bubble->txt->text(), "2/27");
    world.Step(1.2f);
    EXPECT_EQ(bubble->state, WareBubble::Hidden);
}

TEST_F(StationWidgetsTest, BubbleUpdatedWhileSinkingComesBackAndLeavesWithinHalfASecond) {
    WareBubble* bubble = Build<WareBubble>();
    bubble->UpdateBar(5, 27);
    // The three seconds are an upper bound beyond the two-second stay. The assertion below tells a
    // real change to Hiding from a timeout.
    StepUntil([&] { return bubble->state == WareBubble::Hiding; }, 3.f);
    ASSERT_EQ(bubble->state, WareBubble::Hiding);

    // An update that lands during the sinking must turn the bubble round. Its text is new at once,
    // while alpha and height have to climb back to 1 and 3 first, for which half a second is
    // allowed.
    bubble->UpdateBar(6, 27);
    EXPECT_EQ(bubble->txt->text(), "6/27");
    StepUntil([&] { return bubble->state == WareBubble::Shown; }, 0.5f);
    ASSERT_EQ(bubble->state, WareBubble::Shown);
    EXPECT_NEAR(bubble->canvasGroup->alpha, 1.f, kNear);
    EXPECT_NEAR(bubble->UIbar->transform()->position().y, 3.f, kNear);

    // This second stay is much shorter than the usual two seconds. The search may run for a full
    // second, longer than the accepted half, so a stay that lasts too long shows up as a measured
    // time. One frame is added because StepUntil counts in whole frames.
    const float shownFor = StepUntil([&] { return bubble->state != WareBubble::Shown; }, 1.f);
    EXPECT_EQ(bubble->state, WareBubble::Hiding);
    EXPECT_LE(shownFor, 0.5f + test::World::kFrameSeconds);
}

TEST_F(StationWidgetsTest, BubbleWithoutAWorldCanvasIgnoresUpdates) {
    WareBubble* bubble = nullptr;
    // Builds the world by hand because Build would create the canvas. With no canvas there is
    // nothing to attach the bubble to, so UIbar stays empty, and UpdateBar, Hide and the frames
    // that follow must cope with that.
    world.Build([&](engine::Scene&) { bubble = Station("Station", kStationAt)->AddComponent<WareBubble>(); });
    world.StepFrames(1);
    bubble->UpdateBar(3, 27);
    bubble->Hide();
    world.Step(1.f);
    EXPECT_FALSE(bubble->UIbar);
    EXPECT_EQ(bubble->state, WareBubble::Hidden);
}

// ---- ProgressBar ----

constexpr const char* kProductIcon = "icon_gain3";
// Differs from the product icon so that a test can tell which of the two the bar is showing.
constexpr const char* kRawIcon = "icon_gain2";

// Used as the setup step of Build. The product icon is what the bar shows at rest, and the raw one
// replaces it during an alarm about missing input.
void Icons(ProgressBar& bar) {
    bar.sprite = kProductIcon;
    bar.rawSprite = kRawIcon;
}

TEST_F(StationWidgetsTest, WorkBarStandsOverItsMachineWithTheMachineIcon) {
    // The offset has a depth part as well as a height, so the expected place is (4, 3.2, 6.5) and
    // a bar that used the height alone would fail.
    ProgressBar* bar = Build<ProgressBar>([](ProgressBar& b) {
        Icons(b);
        b.localPos = Vector3(0, 3.2f, 0.5f);
    });
    ASSERT_TRUE(bar->UIbar);
    EXPECT_EQ(bar->UIbar->transform()->parent(), canvas->transform());
    EXPECT_LT(Vector3::Distance(bar->UIbar->transform()->position(), kStationAt + Vector3(0, 3.2f, 0.5f)), kNear);
    EXPECT_EQ(bar->icon->sprite(), kProductIcon);
    bar->UpdateHealthBar(0.25f);
    EXPECT_FLOAT_EQ(bar->healthSlider->fillAmount(), 0.25f);
    bar->UpdateCount(14);
    EXPECT_EQ(bar->txtCount->text(), "14");
}

struct ShakeCase {
    const char* name;
    int index;
    const char* icon;
    // Whether redWafer is shown together with the alarm. Just the output alarm, index 1, sets it.
    bool fullMark;

    friend void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }
};

class StationWidgetsShakeTest : public StationWidgetsTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(StationWidgetsShakeTest, AlarmPulsesUntilStopped) {
    const ShakeCase& c = GetParam();
    ProgressBar* bar = Build<ProgressBar>(Icons);
    engine::Transform* ui = bar->UIbar->transform();
    // The bar's scale at rest need not be 1, so the pulse is checked as a ratio to the scale
    // measured here.
    const float rest = ui->localScale().x;
    bar->UpdateCount(3);

    // Everything checked up to the next step happens inside DoShake: the marks go up, the icon may
    // change and the count set above is hidden.
    bar->DoShake(c.index);
    EXPECT_TRUE(bar->isShaking());
    EXPECT_TRUE(bar->flush->activeSelf());
    EXPECT_EQ(bar->redWafer->activeSelf(), c.fullMark);
    EXPECT_EQ(bar->icon->sprite(), c.icon);
    EXPECT_FALSE(bar->txtCount->gameObject()->activeSelf());

    // One pulse takes a second: the bar is 1.2 times its size at the half and back to its own size
    // at the end. The next step brings the total to 3.25 s, a quarter into the fourth pulse, where
    // the bar is clearly larger again.
    world.Step(0.5f);
    EXPECT_NEAR(ui->localScale().x / rest, 1.2f, 0.01f);
    world.Step(0.5f);
    EXPECT_NEAR(ui->localScale().x / rest, 1.f, 0.01f);
    world.Step(2.25f);  // it never ends by itself
    EXPECT_TRUE(bar->isShaking());
    EXPECT_GT(ui->localScale().x / rest, 1.05f);

    bar->StopShake();
    // Two frames pass after the stop so that a pulse which was still running would change the
    // scale again and be caught by the exact comparison.
    world.StepFrames(2);
    EXPECT_FALSE(bar->isShaking());
    EXPECT_FLOAT_EQ(ui->localScale().x, rest);
    EXPECT_FALSE(bar->flush->activeSelf());
    EXPECT_FALSE(bar->redWafer->activeSelf());
    EXPECT_EQ(bar->icon->sprite(), kProductIcon);
}

// An index below zero is treated like 0, the alarm for missing input. Index 1 keeps the product
// icon and adds the extra mark.
INSTANTIATE_TEST_SUITE_P(StationWidgetsAlarms, StationWidgetsShakeTest,
                         ::testing::Values(ShakeCase{"RawMissing", 0, kRawIcon, false},
                                           ShakeCase{"RawMissingBelowZero", -1, kRawIcon, false},
                                           ShakeCase{"OutputFull", 1, kProductIcon, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StationWidgetsTest, SecondAlarmAddsItsMarkToTheRunningShake) {
    ProgressBar* bar = Build<ProgressBar>(Icons);
    const float rest = bar->UIbar->transform()->localScale().x;
    // The first alarm decides the icon. The second one, arriving at the peak of the pulse, adds
    // redWafer but leaves the raw icon where it is.
    bar->DoShake(0);
    world.Step(0.5f);
    bar->DoShake(1);
    EXPECT_TRUE(bar->redWafer->activeSelf());
    EXPECT_EQ(bar->icon->sprite(), kRawIcon);
    // The pulse goes on from where it was instead of starting over.
    world.Step(0.5f);
    // One second after the first alarm the pulse is back at its resting size. Had the second alarm
    // restarted it, the bar would now be at its peak of 1.2.
    EXPECT_NEAR(bar->UIbar->transform()->localScale().x / rest, 1.f, 0.01f);
}

// A machine repeats its alarm every idle frame; once stopped, the next alarm puts its marks up anew.
TEST_F(StationWidgetsTest, RepeatedAlarmKeepsItsMarksAndAStoppedOneShowsThemAgain) {
    ProgressBar* bar = Build<ProgressBar>(Icons);
    // The same alarm arrives in three successive frames, as from a caller that reports its state
    // each frame, and must not clear its own mark.
    for (int frame = 0; frame < 3; ++frame) {
        bar->DoShake(1);
        world.StepFrames(1);
    }
    EXPECT_TRUE(bar->redWafer->activeSelf());
    bar->StopShake();
    bar->DoShake(1);
    EXPECT_TRUE(bar->isShaking());
    EXPECT_TRUE(bar->flush->activeSelf());
    EXPECT_TRUE(bar->redWafer->activeSelf());
    bar->StopShake();
    // The previous alarm was of the other kind, so this also shows that StopShake cleared
    // redWafer. Asking twice must not change the outcome.
    bar->DoShake(0);
    bar->DoShake(0);
    EXPECT_EQ(bar->icon->sprite(), kRawIcon);
    EXPECT_FALSE(bar->redWafer->activeSelf());
    // A pulse killed from outside leaves its marks; the next alarm starts a new pulse.
    bar->seq.Kill();
    bar->DoShake(1);
    EXPECT_TRUE(bar->isShaking());
    EXPECT_TRUE(bar->redWafer->activeSelf());
}

TEST_F(StationWidgetsTest, BatteryEffectShowsOnEveryEnabledMachineBarWhileTheBoostRuns) {
    ProgressBar* first = Build<ProgressBar>(Icons);
    // These two bars join a world that is already running, so another frame is stepped before the
    // effect is switched on.
    ProgressBar* second = Station("Second", Vector3(-4, 0, 6))->AddComponent<ProgressBar>();
    ProgressBar* off = Station("Off", Vector3(0, 0, -6))->AddComponent<ProgressBar>();
    world.StepFrames(1);
    off->gameObject()->SetActive(false);

    // Two seconds of boost, so that the three-second step further down runs past its end. The
    // disabled bar is expected to stay dark until it is enabled.
    drop->batteryDuration = 2;
    drop->SetBatteryActive(true);
    EXPECT_TRUE(first->speedVfx->activeSelf());
    EXPECT_TRUE(second->speedVfx->activeSelf());
    EXPECT_FALSE(off->speedVfx->activeSelf());

    // A bar enabled while the boost runs shows it too.
    off->gameObject()->SetActive(true);
    EXPECT_TRUE(off->speedVfx->activeSelf());

    // The drop manager's clock runs the boost out.
    world.Step(3.f);
    EXPECT_FLOAT_EQ(drop->batteryDuration, 0.f);
    EXPECT_FALSE(first->speedVfx->activeSelf());
    EXPECT_FALSE(second->speedVfx->activeSelf());
    EXPECT_FALSE(off->speedVfx->activeSelf());
}

TEST_F(StationWidgetsTest, BarBuiltBeforeTheDropManagerStillHearsTheBattery) {
    ProgressBar* bar = nullptr;
    world.Build([&](engine::Scene&) {
        engine::ui::WorldCanvas("WorldCanvas").Build(nullptr);
        engine::GameObject::Create("BuildManager")->AddComponent<BuildManager>();
        // The bar is added before a drop manager exists, the reverse of the order in Build. It
        // must therefore pick up the battery signal later than at its own creation.
        bar = Station("Machine", kStationAt)->AddComponent<ProgressBar>();
        drop = engine::GameObject::Create("DropManager")->AddComponent<DropManager>();
    });
    world.StepFrames(1);
    drop->SetBatteryActive(true);
    EXPECT_TRUE(bar->speedVfx->activeSelf());
}

TEST_F(StationWidgetsTest, DisabledMachineBarStopsItsShake) {
    ProgressBar* bar = Build<ProgressBar>(Icons);
    const float rest = bar->UIbar->transform()->localScale().x;
    bar->DoShake(1);
    world.Step(0.3f);
    // The station is switched off in the middle of a pulse. No frame is stepped afterwards, so the
    // scale and the marks must be restored by the disabling itself.
    bar->gameObject()->SetActive(false);
    EXPECT_FALSE(bar->isShaking());
    EXPECT_FLOAT_EQ(bar->UIbar->transform()->localScale().x, rest);
    EXPECT_FALSE(bar->redWafer->activeSelf());
}

TEST_F(StationWidgetsTest, HiddenWorkBarShrinksAway) {
    ProgressBar* bar = Build<ProgressBar>(Icons);
    bar->HideBar();
    // At 0.1 s the bar is still shrinking and must stay active to be seen doing so. At 0.3 s it is
    // switched off with its scale at zero.
    world.Step(0.1f);
    EXPECT_TRUE(bar->UIbar->activeSelf());
    world.Step(0.2f);
    EXPECT_FALSE(bar->UIbar->activeSelf());
    EXPECT_FLOAT_EQ(bar->UIbar->transform()->localScale().x, 0.f);
}

// ---- ProgressCropBar ----

// Hidden, the bar stays put while its owner moves; shown, it stands over the owner at once and
// follows it from then on.
TEST_F(StationWidgetsTest, CropBarWaitsHiddenAndShowsOverItsOwnerWhereverItWent) {
    ProgressCropBar* bar = Build<ProgressCropBar>([](ProgressCropBar& b) {
        // The bar is given its prefab and offset before the first frame.
        b.progressPrefab = &ProgressCropBar::Template();
        b.localPos = Vector3(0, 1.5f, 0);
    });
    const engine::Transform* ui = bar->UIbar->transform();
    engine::Transform* owner = bar->transform();
    const auto over = [&] { return owner->position() + bar->localPos; };
    // The version stands for any change to the bar's world transform. If it is the same after
    // three moves of the owner, the hidden bar was not repositioned at all.
    const std::uint32_t hidden = ui->worldVersion();
    for (int step = 1; step <= 3; ++step) {
        owner->set_position(kStationAt + Vector3(0.7f * step, 0, -0.3f * step));
        world.StepFrames(1);
    }
    EXPECT_EQ(ui->worldVersion(), hidden);

    // The owner is now at (6.1, 0, 5.1). UpdateHealthBar must itself place the bar over it at
    // height 1.5, since no frame is stepped before the exact comparison. The later move is
    // followed on the next frame.
    bar->UpdateHealthBar(0.5f);
    EXPECT_TRUE(bar->UIbar->activeSelf());
    EXPECT_EQ(ui->position(), over());
    owner->set_position(kStationAt + Vector3(-2, 0, 1));
    world.StepFrames(1);
    EXPECT_EQ(ui->position(), over());
}

// ---- UpgradeBar ----

TEST_F(StationWidgetsTest, UpgradeBarIsMadeInvisibleAndPopsInAndOut) {
    UpgradeBar* bar = Build<UpgradeBar>();
    ASSERT_TRUE(bar->UIbar);
    engine::Transform* ui = bar->UIbar->transform();
    // The bar starts out invisible through zero scale, already standing at its place over the
    // station.
    EXPECT_EQ(ui->localScale(), Vector3::zero());
    EXPECT_LT(Vector3::Distance(ui->position(), kStationAt + bar->localPos), kNear);

    bar->ShowBar();
    world.Step(0.3f);
    // The full size is measured here, not assumed, and serves as the reference for the second
    // showing. That catches a bar which comes back smaller after it has been hidden.
    const float shown = ui->localScale().x;
    EXPECT_GT(shown, 0.f);
    bar->HideBar();
    world.Step(0.3f);
    EXPECT_FALSE(bar->UIbar->activeSelf());
    bar->ShowBar();
    // ShowBar has to reactivate the object at once, because hiding switched it off and not just
    // shrank it.
    EXPECT_TRUE(bar->UIbar->activeSelf());
    world.Step(0.3f);
    EXPECT_FLOAT_EQ(ui->localScale().x, shown);
}

}  // namespace
