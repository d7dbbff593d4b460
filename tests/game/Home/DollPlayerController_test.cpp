/*
 * Runs the island avatar through simulated frames in a small scene and compares its position,
 * animator flags, sounds and the managers' values with worked-out numbers. The fixture builds
 * ground, managers, joystick and avatar without stepping a frame, so a test can still set manager
 * fields that decide how the avatar starts. The usual path is then to step one frame to wake the
 * scene, feed stick or key input or put the avatar in a trigger zone, step on, and read the state
 * back. Thirty frames make one simulated second, which is why a 30-frame walk is compared directly
 * with a speed. Tables of cases feed the parameterised tests, and the choice of arrival is tested
 * without an avatar.
 */
#include "Home/DollPlayerController.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Controller/CameraHomeController.h"
#include "Home/BattleField.h"
#include "Home/Builder.h"
#include "Home/Building.h"
#include "Home/Gains.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "Managers/DropManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TechManager.h"
#include "Scenes/AvatarStation.h"
#include "Scenes/GainsPrefab.h"
#include "UI/Joystick.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/UiBuilder.h"
#include "support/NavTestSupport.h"
#include "support/UiDriver.h"
#include "support/World.h"

namespace {

using engine::BigDecimal;
using engine::InputEvent;
using engine::Vector2;
using engine::Vector3;

// The avatar is built here, and zones placed at this point hold it from the start without any
// walking.
const Vector3 kStart(0, 0, 0);
// Units per second at a speed rate of 1. Thirty frames at this speed cover 4.5 units, and other
// rates scale the distance: 1.3 gives 5.85.
constexpr float kWalkSpeed = 4.5f;

// A building that only records that its site handed over to it.
class StandInBuilding : public Building {
public:
    // A count and not a flag, so a site that handed over twice would fail the pay test's
    // comparison with 1.
    int builds = 0;
    BuildingKind buildingKind() const override { return BuildingKind::CropOffice; }
    void OpenBuild() override { stage = BuildStage::BuildSite; }
    // The argument is ignored, and the stage changes at once without any build scene of the
    // building's own.
    void DoBuild(bool) override {
        stage = BuildStage::Built;
        ++builds;
    }
};

// Puts the component on a new object of its own. The tests keep the plain pointer and never delete
// it.
template <class T>
T* Make(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

class DollPlayerControllerTest : public ::testing::Test {
protected:
    // The avatar on open ground with the managers it reads and its joystick; `extra` adds more to
    // the scene. Nothing has run a frame yet when it returns.
    void Build(const std::function<void()>& extra = {}) {
        // The order matters: the joystick exists before the avatar is given it, and `extra` comes
        // last so that it can already use the avatar, as the submarine test does when it reparents
        // it.
        world.Build([&](engine::Scene&) {
            navtest::Ground(Vector3(0, 0, 0), 80, 80);
            pool = Make<ObjectPoolManager>("Pool");
            // The coin thrown at a building site is taken from this pool by its prefab, so the
            // prefab is registered before any test pays.
            pool->prefabs = {&PenceBuildPrefab()};
            home = Make<HomeManager>("HomeManager");
            tech = Make<TechManager>("TechManager");
            drop = Make<DropManager>("DropManager");
            stick = BuildJoystick(engine::ui::Canvas("HUD").Build(nullptr).root());
            avatar = BuildAvatar(nullptr, kStart);
            avatar->Joystick = stick;
            if (extra) extra();
        });
    }

    // Presses at the centre of the stick's background and then drags, with the deflection in units
    // of the background's radius: (1, 0) ends on its right edge and (0, 0.5) halfway up. One frame
    // is stepped so the avatar has reacted on return, and the pointer stays down until
    // ReleaseStick.
    void HoldStick(Vector2 deflection) {
        const Vector2 rest = *test::UiDriver::ScreenCentreOf("HUD/Joystick/Background");
        // Half the width as laid out on screen, so the drag is in the same screen units as the
        // pointer position whatever the canvas scale.
        const float radius = engine::CanvasSpace::ScreenRect(*stick->background)->width / 2;
        Feed(InputEvent::Type::PointerDown, rest);
        Feed(InputEvent::Type::PointerMove, rest + deflection * radius);
        world.StepFrames(1);
        stickAt = rest + deflection * radius;
    }
    // Lifts the pointer where HoldStick left it, so it must follow a HoldStick call; before one,
    // `stickAt` holds no drag position.
    void ReleaseStick() {
        Feed(InputEvent::Type::PointerUp, stickAt);
        world.StepFrames(1);
    }
    // Hands the event to the engine's shared input. The avatar responds when a frame is stepped,
    // so callers step at least one afterwards.
    static void Feed(InputEvent::Type type, Vector2 at) {
        InputEvent event;
        event.type = type;
        event.position = at;
        engine::Input::Feed(event);
    }
    // One KeyDown holds the key: the walking tests send it once and step dozens of frames. Sending
    // KeyUp ends the walk.
    static void Key(InputEvent::Type type, engine::Key key) {
        InputEvent event;
        event.type = type;
        event.key = key;
        engine::Input::Feed(event);
    }

    Vector3 Position() const { return avatar->transform()->position(); }
    bool Anim(const char* name) const { return avatar->anim->GetBool(name); }
    bool Footsteps() const { return avatar->audioSource->isPlaying(); }

    // The position is set in world space after parenting, so `at` means the same with or without a
    // parent. The default box reaches 1.5 to each side in x and z, so a zone centred 10 units away
    // does not touch an avatar at the start.
    HomeTrigger* MakeZone(TriggerState kind, engine::GameObject* parent, Vector3 at, Vector3 size = Vector3(3, 2, 3)) {
        engine::GameObject* o = engine::GameObject::Create("Trigger", parent);
        o->transform()->set_position(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        auto* zone = o->AddComponent<HomeTrigger>();
        zone->triggerId = kind;
        return zone;
    }

    // A construction site whose pay zone is centred on `at`; its price is set once it has woken.
    Builder* MakeSite(Vector3 at) {
        engine::GameObject* o = engine::GameObject::Create("Site");
        o->transform()->set_position(at);
        // Kept in the fixture so that a test can read its build count. A second site would replace
        // the first one here.
        site = o->AddComponent<StandInBuilding>();
        site->stage = BuildStage::BuildSite;
        auto* builder = o->AddComponent<Builder>();
        // The builder knows its pay zone by transform. The coin test later expects the thrown coin
        // to land on this same point.
        builder->trigger = MakeZone(TriggerState::Build, o, at)->transform();
        return builder;
    }

    test::World world;
    ObjectPoolManager* pool = nullptr;
    HomeManager* home = nullptr;
    TechManager* tech = nullptr;
    DropManager* drop = nullptr;
    Joystick* stick = nullptr;
    DollPlayerController* avatar = nullptr;
    StandInBuilding* site = nullptr;
    Vector2 stickAt;
};

// The tolerance applies to each axis separately and not to the distance, so the points may be up
// to about 1.7 times the tolerance apart.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(DollPlayerControllerTest, BindsItsModelAndCarriesTenRestoredFromTheSave) {
    Build();
    world.StepFrames(1);
    // The path to the model is fixed: first child of the avatar's first child, with the bag node
    // as the model's second child. A change to the avatar's hierarchy has to keep this or change
    // the test with it.
    engine::Transform* model = avatar->transform()->GetChild(0)->GetChild(0);
    EXPECT_EQ(avatar->anim.get(), model->gameObject()->GetComponent<engine::Animator>());
    EXPECT_EQ(avatar->bagNode.get(), model->GetChild(1));
    EXPECT_EQ(avatar->bagMax, 10);
    EXPECT_EQ(avatar->workerType, WorkerType::Player);
    EXPECT_EQ(avatar->gameObject()->tag(), "Player");
    // The agent starts switched off, since stick and keys move the avatar without it. Coming out
    // of the submarine is what turns it on.
    EXPECT_FALSE(avatar->agent->enabled());
    // Every kind has a template to rebuild a saved bag from.
    avatar->GenerateGain({4, 0, 2});
    world.Step(0.2f);
    // The order counts as well as the contents: the kinds are deliberately unsorted, so a bag
    // rebuilt in sorted order would fail.
    EXPECT_EQ(avatar->BagKinds(), (std::vector<int>{4, 0, 2}));
}

// A deflection and the unit heading it should give. The table brackets the dead zone closely:
// (0.2, 0.2) has length 0.283 and stands still, while (0.25, 0.2) has length 0.320 and walks.
struct StickCase {
    const char* name;
    Vector2 deflection;
    std::optional<Vector3> heading;  // none: stands still
    friend void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }
};

class DollPlayerControllerStickTest : public DollPlayerControllerTest,
                                      public ::testing::WithParamInterface<StickCase> {};

TEST_P(DollPlayerControllerStickTest, OutsideTheDeadZoneWalksAtFullSpeedTurnedBy18Degrees) {
    const StickCase& c = GetParam();
    Build();
    world.StepFrames(1);
    HoldStick(c.deflection);
    // Read after HoldStick has stepped its frame, so the measured 30 frames hold steady walking
    // and not the start of it.
    const Vector3 from = Position();
    world.StepFrames(30);
    const Vector3 walked = Position() - from;
    if (!c.heading) {
        EXPECT_LT(walked.magnitude(), 1e-4f);
        EXPECT_TRUE(avatar->isStop);
        EXPECT_FALSE(Anim("IsMove"));
        return;
    }
    // The same length is expected for every walking case, so half a deflection must not walk at
    // half speed. For the heading, (1, 0) becomes (-cos 18, 0, -sin 18) = (-0.9511, 0, -0.3090).
    EXPECT_NEAR(walked.magnitude(), kWalkSpeed, 0.01f);
    ExpectNear(walked.normalized(), *c.heading, 1e-3f);
    EXPECT_FALSE(avatar->isStop);
    EXPECT_TRUE(Anim("IsMove"));
    // It has turned to face where it walks.
    EXPECT_LT(Vector3::Angle(avatar->transform()->forward(), *c.heading), 1.f);
}

// The stick's right is the island's -x, its up the island's -z, both turned by -18 degrees.
INSTANTIATE_TEST_SUITE_P(
    DollDeflections, DollPlayerControllerStickTest,
    ::testing::Values(StickCase{"InsideTheDeadZone", {0.2f, 0.2f}, std::nullopt},
                      StickCase{"BarelyTouched", {0.05f, 0}, std::nullopt},
                      StickCase{"JustOutsideTheDeadZone", {0.25f, 0.2f}, Vector3(-0.5497f, 0, -0.8355f)},
                      StickCase{"FullRight", {1, 0}, Vector3(-0.9511f, 0, -0.3090f)},
                      StickCase{"HalfUp", {0, 0.5f}, Vector3(0.3090f, 0, -0.9511f)}),
    [](const auto& info) { return info.param.name; });

TEST_F(DollPlayerControllerTest, KeyboardWalksAlongTheAxesUnturned) {
    Build();
    world.StepFrames(1);
    Key(InputEvent::Type::KeyDown, engine::Key::Right);
    world.StepFrames(1);
    const Vector3 from = Position();
    world.StepFrames(30);
    const Vector3 walked = Position() - from;
    // Right goes to -x as on the stick but without the 18 degree turn; with the turn, z would come
    // out near -1.39 instead of 0.
    EXPECT_NEAR(walked.x, -kWalkSpeed, 0.01f);
    EXPECT_NEAR(walked.z, 0, 1e-4f);
}

// Walks over a thin box lying across the path and checks the height after each frame. Any height
// above the ground must be exactly the slat's top and must occur within reach of the slat, so
// neither hovering past the edge nor sinking down over several frames passes.
TEST_F(DollPlayerControllerTest, StepsOntoALowSlatAndComesDownOffItInTheSameFrame) {
    constexpr float kSlatHeight = 0.2f;
    constexpr float kSlatX = -3.f;  // across the walk to -x
    constexpr float kSlatWidth = 0.2f;
    Build([] {
        engine::GameObject* slat = engine::GameObject::Create("Slat");
        // Centred at half its height, so the box rests on the ground with its top at 0.2. It is 6
        // deep in z, so a walk along z = 0 cannot miss it.
        slat->transform()->set_position(Vector3(kSlatX, kSlatHeight / 2, 0));
        slat->AddComponent<engine::BoxCollider>()->size = Vector3(kSlatWidth, kSlatHeight, 6);
    });
    world.StepFrames(1);
    Key(InputEvent::Type::KeyDown, engine::Key::Right);
    // Its round feet stand on the slat while they overhang its edge by less than the radius.
    const float reach = avatar->GetComponent<engine::CharacterController>()->radius + kSlatWidth / 2 + 1e-3f;
    bool climbed = false;
    // Forty-five frames are 1.5 seconds, or 6.75 units at walking speed: enough to reach the slat
    // at -3 and end well beyond the -4 checked below.
    for (int frame = 0; frame < 45; ++frame) {
        world.StepFrames(1);
        const Vector3 at = Position();
        if (at.y > 0) {
            EXPECT_NEAR(at.y, kSlatHeight, 1e-3f) << "on the slat, frame " << frame;
            EXPECT_LT(std::abs(at.x - kSlatX), reach) << "over the slat, frame " << frame;
            climbed = true;
        }
    }
    // Without this the loop would also pass for an avatar that never left the ground, since its
    // checks run only when y is above 0.
    EXPECT_TRUE(climbed);
    EXPECT_LT(Position().x, kSlatX - 1) << "walked on past it";
}

// Starting conditions with the expected speed rate and whether the avatar rides. The rate is (1 +
// techSpeed), times 1.3 for VIP or shoes, times 0.8 while gathering.
struct SpeedCase {
    const char* name;
    float techSpeed;
    bool vip;
    float shoesSeconds;
    bool gathering;
    float rate;
    bool vehicle;
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
};

class DollPlayerControllerSpeedTest : public DollPlayerControllerTest,
                                      public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(DollPlayerControllerSpeedTest, SpeedRateAndRide) {
    const SpeedCase& c = GetParam();
    Build();
    // The tech value is a fraction added to 1, so 0.5 gives a rate of 1.5. The manager fields are
    // set before the first frame, whereas gathering begins after the avatar has woken.
    tech->values[4] = c.techSpeed;
    home->isVip = c.vip;
    drop->shoesDuration = c.shoesSeconds;
    world.StepFrames(1);
    if (c.gathering) avatar->BeginGather(true);
    HoldStick({0, 1});
    const Vector3 from = Position();
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(avatar->speedRate, c.rate);
    // Checks the movement itself as well as the stored rate, since a rate that was computed but
    // not applied would pass the line above.
    EXPECT_NEAR((Position() - from).magnitude(), kWalkSpeed * c.rate, 0.01f);
    EXPECT_EQ(Anim("IsVehicle"), c.vehicle);
    // Footsteps only on foot.
    EXPECT_EQ(Footsteps(), !c.vehicle);
    ReleaseStick();
    EXPECT_FALSE(Footsteps());
    EXPECT_FALSE(Anim("IsMove"));
}

// VIP and shoes together still give 1.3 and not 1.69, and the shoes put the avatar on foot even
// for a VIP. The last case multiplies out to 1.5 * 1.3 * 0.8 = 1.56. Thirty seconds of shoes
// easily outlast the one-second walk.
INSTANTIATE_TEST_SUITE_P(DollMultipliers, DollPlayerControllerSpeedTest,
                         ::testing::Values(SpeedCase{"Plain", 0, false, 0, false, 1.f, false},
                                           SpeedCase{"Tech", 0.5f, false, 0, false, 1.5f, false},
                                           SpeedCase{"VipRides", 0, true, 0, false, 1.3f, true},
                                           SpeedCase{"ShoesWalk", 0, false, 30, false, 1.3f, false},
                                           SpeedCase{"VipAndShoesCountOnce", 0, true, 30, false, 1.3f, false},
                                           SpeedCase{"Gathering", 0, false, 0, true, 0.8f, false},
                                           SpeedCase{"VipGathering", 0, true, 0, true, 1.3f * 0.8f, true},
                                           SpeedCase{"AllTogether", 0.5f, false, 30, true, 1.5f * 1.3f * 0.8f, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DollPlayerControllerTest, TheHomeCameraFollowsAtTheAvatarsSpeedRateAndAtOneElsewhere) {
    Build();
    home->isVip = true;
    HoldStick({0, 1});
    world.StepFrames(2);
    // The returned function outlives the avatar in this test: it is called again after the avatar
    // has been destroyed, so it must cope with its target being gone.
    const auto rateOf = DollPlayerController::FollowRateOf(*avatar);
    const engine::Transform& customer = *engine::GameObject::Create("Customer")->transform();
    EXPECT_FLOAT_EQ(rateOf(*avatar->transform()), 1.3f);
    // The rate depends on which transform is followed: anything but the avatar's own gets 1, even
    // while the avatar moves at 1.3.
    EXPECT_FLOAT_EQ(rateOf(customer), 1.f);
    // Gone with its island, the avatar leaves the camera at its own pace.
    engine::Destroy(avatar->gameObject());
    // The destroyed object is given a frame to go before the function is asked again.
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(rateOf(customer), 1.f);
}

// What holds the avatar: the move lock, or a counted building screen.
struct HoldCase {
    const char* name;
    std::function<void(HomeManager&, LayerHomeManager&, bool)> hold;
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class DollPlayerControllerHoldTest : public DollPlayerControllerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(DollPlayerControllerHoldTest, HeldItStandsUntilReleased) {
    LayerHomeManager* router = nullptr;
    // The screen counter's manager is added for both cases. The move lock case leaves it alone.
    Build([&] { router = Make<LayerHomeManager>("LayerHomeManager"); });
    world.StepFrames(1);
    GetParam().hold(*home, *router, true);
    HoldStick({1, 0});
    world.StepFrames(10);
    EXPECT_LT((Position() - kStart).magnitude(), 1e-4f);
    EXPECT_TRUE(avatar->isStop);
    EXPECT_FALSE(Anim("IsMove"));
    EXPECT_FALSE(Footsteps());
    // The stick is still held from before, so letting go must be enough to start walking without a
    // new press. Ten frames at 4.5 units per second give 1.5 units, over the 1 asked for below.
    GetParam().hold(*home, *router, false);
    world.StepFrames(10);
    EXPECT_GT((Position() - kStart).magnitude(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    DollHolds, DollPlayerControllerHoldTest,
    ::testing::Values(HoldCase{"MoveLock", [](HomeManager& home, LayerHomeManager&, bool on) { home.moveLock = on; }},
                      HoldCase{"CountedScreen",
                               [](HomeManager&, LayerHomeManager& router, bool on) { router.layerCount = on ? 1 : 0; }}),
    [](const auto& info) { return info.param.name; });

TEST_F(DollPlayerControllerTest, LeavesTheSubmarineWalkingOnItsAgentUntilTheStickTakesOver) {
    engine::GameObject* submarine = nullptr;
    Build([&] {
        submarine = engine::GameObject::Create("Submarine");
        submarine->transform()->set_position(Vector3(0, 0, -10));
        // Reparented with its world position kept, so the avatar starts at the origin although the
        // submarine is at z = -10. The distance check below relies on that start.
        avatar->transform()->SetParent(submarine->transform(), true);
    });
    world.StepFrames(1);
    // Detaches the avatar, switches its agent on and gives it the exit as the target. These are
    // checked before another frame runs, so they must happen within the call.
    avatar->ComeOutFromSubmarine();
    EXPECT_EQ(avatar->transform()->parent(), nullptr);
    EXPECT_TRUE(avatar->agent->enabled());
    EXPECT_EQ(avatar->movePos, DollPlayerController::kSubmarineExit);
    world.StepFrames(15);
    EXPECT_TRUE(Anim("IsMove"));
    const float before = Vector3::Distance(Position(), DollPlayerController::kSubmarineExit);
    EXPECT_LT(before, Vector3::Distance(kStart, DollPlayerController::kSubmarineExit));

    HoldStick({1, 0});
    EXPECT_FALSE(avatar->agent->enabled());
    // (0, -1, 0) is what `movePos` holds once the walk to the exit has been given up. Agent and
    // target both have to go, or the agent would pull against the stick.
    EXPECT_EQ(avatar->movePos, Vector3(0, -1, 0));
    const Vector3 from = Position();
    world.StepFrames(30);
    EXPECT_NEAR((Position() - from).magnitude(), kWalkSpeed, 0.01f);
}

TEST_F(DollPlayerControllerTest, TutorialWalkOutOfTheSubmarineAdvancesOneStepOnArrival) {
    SaveManager* save = nullptr;
    Build([&] { save = Make<SaveManager>("SaveManager"); });
    // A running tutorial at step 1, set before the first frame.
    save->guide = GuideMeta{true, 1};
    world.StepFrames(1);
    avatar->ComeOutFromSubmarine();
    world.Step(3.f);
    // Three seconds in, the avatar is still on its way, so the step must not have moved yet. This
    // separates advancing on arrival from advancing on departure.
    EXPECT_EQ(save->guide.step, 1);
    world.Step(8.f);
    EXPECT_LT(Vector3::Distance(Position(), DollPlayerController::kSubmarineExit), 0.5f);
    // Exactly 2 after eleven seconds in total: waiting at the exit must not advance the tutorial
    // again.
    EXPECT_EQ(save->guide.step, 2);
}

// One payment. `paid` is text so that the expected decimal is parsed digit for digit instead of
// passing through a double.
struct PayCase {
    const char* name;
    int price;
    int collected;
    int pence;
    const char* paid;
    bool completes;
    friend void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }
};

class DollPlayerControllerPayTest : public DollPlayerControllerTest, public ::testing::WithParamInterface<PayCase> {};

// A chunk is a tenth of the price divided by a split, then limited by the pence held and the
// amount still owed. The split is 1.5 at a price of 50, 2 at 100, 3 at 200 and still 3 at 250.
// With 95 of 100 collected, the chunk of just over 5 is cut to 5 and completes the site.
TEST_P(DollPlayerControllerPayTest, OneTickPaysAChunkOfThePriceNeverMoreThanHeldOrOwed) {
    const PayCase& c = GetParam();
    Builder* builder = nullptr;
    Build([&] { builder = MakeSite(kStart); });
    world.StepFrames(1);
    builder->penceMax = c.price;
    builder->penceCollect = c.collected;
    home->pence = c.pence;
    // Stops at the first frame in which the collected sum changes, so exactly one payment is
    // measured. The limit of ten frames keeps a site that is never paid from looping for ever.
    for (int frame = 0; frame < 10 && builder->penceCollect == BigDecimal(c.collected); ++frame) world.StepFrames(1);
    const BigDecimal paid = BigDecimal::Parse(c.paid);
    // Both sides are compared exactly: what the site gains is what the player loses, with no
    // rounding in between.
    EXPECT_EQ(builder->penceCollect, BigDecimal(c.collected) + paid);
    EXPECT_EQ(home->pence, BigDecimal(c.pence) - paid);
    // Completing starts at once: the site takes the move lock for its build scene.
    EXPECT_EQ(home->moveLock, c.completes);
    world.Step(0.5f);
    EXPECT_EQ(site->builds, c.completes ? 1 : 0);
}

// The tenth is the single-precision 0.1 and the split of a cheap price a single-precision float,
// so the chunks carry their digits (a double split of 33 would give 2.48120304...).
INSTANTIATE_TEST_SUITE_P(DollSites, DollPlayerControllerPayTest,
                         ::testing::Values(PayCase{"SevenPenceAtPriceThousand", 1000, 0, 7, "7", false},
                                           PayCase{"AThirtiethOfABigPrice", 1000, 0, 1000000, "33.3333338300387", false},
                                           PayCase{"PriceTwoHundred", 200, 0, 1000000, "6.666666766007741", false},
                                           PayCase{"SplitCappedAtThree", 250, 0, 1000000, "8.33333345750967", false},
                                           PayCase{"PriceHundredInTwentieths", 100, 0, 1000000, "5.000000074505806", false},
                                           PayCase{"PriceFiftyInFifteenths", 50, 0, 1000000, "3.33333338300387", false},
                                           PayCase{"CheapSplitBySinglePrecision", 33, 0, 1000000, "2.4812", false},
                                           PayCase{"LastFiveOfAHundredCompletes", 100, 95, 1000000, "5", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DollPlayerControllerTest, OnceThePenceAreGoneLaterTicksPayNothing) {
    Builder* builder = nullptr;
    Build([&] { builder = MakeSite(kStart); });
    world.StepFrames(1);
    builder->penceMax = 1000;
    home->pence = 40;
    // One second is time for many ticks. The first takes 33.33 of the 40 pence, the next is cut to
    // the 6.67 left, and the rest find nothing to pay.
    world.Step(1.f);
    EXPECT_EQ(builder->penceCollect, BigDecimal(40));
    EXPECT_TRUE(home->pence.IsZero());
    EXPECT_EQ(site->builds, 0);
}

TEST_F(DollPlayerControllerTest, StandingInASitePaysOneTickEveryTwoFrames) {
    Builder* builder = nullptr;
    Build([&] { builder = MakeSite(kStart); });
    world.StepFrames(1);
    // Price and purse are large enough that no limit is met: a chunk is about 33,333, so six of
    // them take some 200,000 of the million.
    builder->penceMax = 1000000;
    home->pence = 1000000;
    while (builder->penceCollect.IsZero()) world.StepFrames(1);
    const BigDecimal chunk = builder->penceCollect;
    int ticks = 0;
    for (int frame = 0; frame < 10; ++frame) {
        const BigDecimal before = builder->penceCollect;
        world.StepFrames(1);
        if (builder->penceCollect != before) ++ticks;
    }
    EXPECT_EQ(ticks, 5);
    // The chunk that ended the wait plus the five counted in the loop.
    EXPECT_EQ(builder->penceCollect, chunk * 6);
}

TEST_F(DollPlayerControllerTest, WalkingThroughASitePaysNothing) {
    Builder* builder = nullptr;
    // The pay zone spans z = 3.5 to 6.5. The Down key walks towards +z, and 75 frames carry the
    // avatar about 11.25 units, right through and out.
    Build([&] { builder = MakeSite(Vector3(0, 0, 5)); });
    world.StepFrames(1);
    builder->penceMax = 1000;
    home->pence = 1000;
    Key(InputEvent::Type::KeyDown, engine::Key::Down);
    bool crossed = false;
    for (int frame = 0; frame < 75; ++frame) {
        world.StepFrames(1);
        // Remembers that the zone was noticed at some point. Otherwise an avatar that missed the
        // site would also pay nothing and pass.
        crossed = crossed || avatar->triggerState == TriggerState::Build;
    }
    Key(InputEvent::Type::KeyUp, engine::Key::Down);
    world.Step(1.f);
    EXPECT_TRUE(crossed);
    EXPECT_GT(Position().z, 8.f);
    EXPECT_TRUE(builder->penceCollect.IsZero());
    EXPECT_EQ(home->pence, BigDecimal(1000));
}

TEST_F(DollPlayerControllerTest, APayThrowsAPooledCoinToTheSiteAndItComesBack) {
    Builder* builder = nullptr;
    // Half a unit off, so the avatar stands inside the zone but not on its centre, and the coin
    // has a distance to travel.
    Build([&] { builder = MakeSite(Vector3(0, 0, 0.5f)); });
    world.StepFrames(1);
    builder->penceMax = 100;
    // A single penny allows a single payment, so no second coin is thrown while the first is
    // followed.
    home->pence = 1;
    while (builder->penceCollect.IsZero()) world.StepFrames(1);
    engine::GameObject* coin = nullptr;
    for (int i = 0; i < pool->transform()->childCount(); ++i) {
        engine::GameObject* o = pool->transform()->GetChild(i)->gameObject();
        // Pooled objects stay children of the pool while in use, so an active child with the
        // coin's key is the one in flight.
        if (o->activeSelf() && ObjectPoolManager::PoolKey(o->name()) == "PenceBuild") coin = o;
    }
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform()->localScale(), Vector3::one() * 1.5f);
    world.Step(0.5f);
    EXPECT_FALSE(coin->activeSelf());
    // The returned coin is switched off but not moved, so its position still shows where the throw
    // ended.
    ExpectNear(coin->transform()->position(), builder->trigger->position(), 1e-3f);
}

struct MaxSignCase {
    const char* name;
    int bagMax;
    float height;
    friend void PrintTo(const MaxSignCase& c, std::ostream* os) { *os << c.name; }
};

class DollPlayerControllerMaxSignTest : public DollPlayerControllerTest,
                                        public ::testing::WithParamInterface<MaxSignCase> {};

TEST_P(DollPlayerControllerMaxSignTest, AFullBagRaisesTheSignAboveItsPalletsAndHandingOverShrinksIt) {
    const MaxSignCase& c = GetParam();
    Build();
    world.StepFrames(1);
    // Set after the first frame, because waking leaves the limit at 10 as the first test shows.
    avatar->bagMax = c.bagMax;
    engine::Transform* sign = avatar->maxObj->transform();
    for (int i = 0; i < c.bagMax; ++i)
        pool->GetObj(GainsPrefab::Template(GainsType::Gain1), kStart)->GetComponent<Gains>()->GenerateInWorker(avatar);
    world.Step(0.3f);
    ExpectNear(sign->parent()->localPosition(), Vector3(0, c.height, -0.4f), 1e-5f);
    ExpectNear(sign->localScale(), Vector3(-1, 1, 1), 1e-5f);

    engine::GameObject* can = engine::GameObject::Create("Trush");
    // The bin is registered with the roster and given a zone where the avatar already stands, so
    // handing over starts without a step being taken.
    IslandRoster::Current().trush = can->transform();
    MakeZone(TriggerState::Trush, can, kStart);
    world.Step(0.25f);
    // Asserted, because a shrinking sign means nothing until at least one gain has left the full
    // bag.
    ASSERT_LT(static_cast<int>(avatar->gainsList.size()), c.bagMax);
    EXPECT_LT(sign->localScale().y, 1.f);
    world.Step(1.5f);
    EXPECT_TRUE(avatar->gainsList.empty());
    ExpectNear(sign->localScale(), Vector3::zero(), 1e-5f);
}

// The height rises in steps of 0.4 and not with each gain: four gains give 1.2, five give 1.6, and
// ten only 2.0.
INSTANTIATE_TEST_SUITE_P(DollBags, DollPlayerControllerMaxSignTest,
                         ::testing::Values(MaxSignCase{"Ten", 10, 2.0f}, MaxSignCase{"Four", 4, 1.2f},
                                           MaxSignCase{"Five", 5, 1.6f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DollPlayerControllerTest, BattleZonesSwitchThePoseOnceEachWay) {
    const Vector3 in(10, 0, 0);
    const Vector3 out(-10, 0, 0);
    Build([&] {
        MakeZone(TriggerState::BattleIn, nullptr, in);
        MakeZone(TriggerState::BattleOut, nullptr, out);
    });
    world.StepFrames(1);
    engine::GameObject* effect = avatar->transferVfx.get();
    // Moves the avatar directly instead of walking it, then steps two frames so the zone it now
    // stands in, or has left, takes effect.
    const auto stepInto = [&](Vector3 at) {
        avatar->transform()->set_position(at);
        world.StepFrames(2);
    };

    // The way out means nothing to an avatar that is not in battle pose, so the effect must stay
    // off.
    stepInto(out);
    EXPECT_FALSE(Anim("IsBattle"));
    EXPECT_FALSE(effect->activeSelf());

    stepInto(in);
    EXPECT_TRUE(Anim("IsBattle"));
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(avatar->bagNode->gameObject()->activeSelf());
    EXPECT_FALSE(avatar->maxObj->activeSelf());
    world.Step(1.f);
    EXPECT_FALSE(effect->activeSelf());

    // The start lies outside both zones, so this leaves the zone and enters it again. The pose
    // survives the trip, and a second entry must not replay the effect.
    stepInto(kStart);
    stepInto(in);
    EXPECT_TRUE(Anim("IsBattle"));
    EXPECT_FALSE(effect->activeSelf());

    stepInto(out);
    EXPECT_FALSE(Anim("IsBattle"));
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(avatar->bagNode->gameObject()->activeSelf());
    EXPECT_TRUE(avatar->maxObj->activeSelf());
}

// The avatar's one-shot sounds reach the back end through the audio manager's effects source.
int SmokesPlayed() {
    // The reference cast throws std::bad_cast if another back end is current, so a wrong set-up
    // stops the test instead of reading as zero sounds.
    return dynamic_cast<engine::SilentAudioBackend&>(engine::AudioSystem::Current().backend()).StartCount("smoke_puff");
}

void MakeAudioManager() {
    auto* audio = Make<AudioManager>("AudioManager");
    auto* sfx = engine::GameObject::Create("Sfx", audio->gameObject())->AddComponent<engine::AudioSource>();
    // Keeps the source from starting on its own when the scene wakes.
    sfx->playOnAwake = false;
    audio->sfxSource = sfx;
}

TEST_F(DollPlayerControllerTest, GatheringStartsAndStopsWithAPuffOfSmoke) {
    const Vector3 field(10, 0, 0);
    Build([&] {
        MakeAudioManager();
        MakeZone(TriggerState::Gather, nullptr, field);
    });
    world.StepFrames(1);
    engine::GameObject* effect = avatar->transferVfx.get();
    const auto stepTo = [&](Vector3 at) {
        avatar->transform()->set_position(at);
        world.StepFrames(2);
    };

    stepTo(field);
    EXPECT_TRUE(avatar->isGathering);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(SmokesPlayed(), 1);
    world.Step(1.f);
    EXPECT_FALSE(effect->activeSelf());

    // Gathering has no exit zone, unlike battle: walking off the field is what ends it, with its
    // own puff and sound.
    stepTo(kStart);
    EXPECT_FALSE(avatar->isGathering);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(SmokesPlayed(), 2);

    // Waits until the effect from leaving has switched itself off, so that a new one from the
    // extra call would show.
    world.Step(1.f);
    avatar->StopGather();  // not gathering: nothing
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(SmokesPlayed(), 2);
}

// The fields of the hand-off record, whether there is one at all, and whether the tutorial runs,
// with the arrival they should lead to.
struct ArrivalCase {
    const char* name;
    bool hasRecord;
    bool result;
    int mode;
    bool isUp;
    bool guide;
    DollPlayerController::Arrival arrival;
    friend void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }
};

class DollPlayerControllerArrivalTest : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(DollPlayerControllerArrivalTest, TheHandOffRecordChoosesTheArrival) {
    const ArrivalCase& c = GetParam();
    test::World world;
    FabManager* fab = nullptr;
    world.Build([&](engine::Scene&) { fab = Make<FabManager>("FabManager"); });
    fab->result = c.result;
    fab->mode = c.mode;
    fab->isUp = c.isUp;
    // Called with the record and the flag as plain arguments, so no avatar is needed and no frame
    // is stepped. A null record is a valid input and counts as a plain start.
    EXPECT_EQ(DollPlayerController::ChooseArrival(c.hasRecord ? fab : nullptr, c.guide), c.arrival);
}

using Arrival = DollPlayerController::Arrival;
// The tutorial overrides the record: the last case has the same win and mode as the boat case but
// gives no arrival. Among wins, mode 0 leads to the battlefield and mode 3 to the boat.
INSTANTIATE_TEST_SUITE_P(
    DollEntries, DollPlayerControllerArrivalTest,
    ::testing::Values(ArrivalCase{"PlainStart", true, false, 0, false, false, Arrival::ComeOut},
                      ArrivalCase{"NoRecord", false, false, 0, false, false, Arrival::ComeOut},
                      ArrivalCase{"WonStage", true, true, 0, false, false, Arrival::FromBattle},
                      ArrivalCase{"WonChallenge", true, true, 3, false, false, Arrival::FromBoat},
                      ArrivalCase{"NewIsland", true, false, 0, true, false, Arrival::None},
                      ArrivalCase{"TutorialRuns", true, true, 3, false, true, Arrival::None}),
    [](const auto& info) { return info.param.name; });

class DollPlayerControllerComeOutTest : public DollPlayerControllerTest,
                                        public ::testing::WithParamInterface<bool> {};

TEST_P(DollPlayerControllerComeOutTest, WalksInThroughTheGateAndCountsALostBattle) {
    const bool lost = GetParam();
    const Vector3 gateAt(0, 0, -18);
    FabManager* fab = nullptr;
    SaveManager* save = nullptr;
    Build([&] {
        fab = Make<FabManager>("FabManager");
        auto* build = Make<BuildManager>("BuildManager");
        // The gate is an object named EnterGate under the build manager; the avatar has to appear
        // there and not at its built position.
        engine::GameObject::Create("EnterGate", build->gameObject())->transform()->set_position(gateAt);
        save = Make<SaveManager>("SaveManager");
    });
    save->guide.isGuide = false;
    fab->isBattled = lost;
    world.StepFrames(1);
    // The tolerance is loose because the walk in may already have moved the avatar during this
    // first frame.
    ExpectNear(Position(), gateAt, 0.2f);
    EXPECT_TRUE(home->moveLock);
    EXPECT_TRUE(avatar->isComeOut);
    EXPECT_TRUE(Anim("IsMove"));
    world.Step(0.6f);
    EXPECT_TRUE(Footsteps());
    world.Step(0.5f);
    // By now the walk has ended 3.6 units inside the gate, and lock, come-out flag and walking
    // pose must all have been given back. A lock left on would leave the player unable to move.
    ExpectNear(Position(), gateAt + Vector3(0, 0, 3.6f), 1e-3f);
    EXPECT_FALSE(home->moveLock);
    EXPECT_FALSE(avatar->isComeOut);
    EXPECT_FALSE(Anim("IsMove"));
    EXPECT_FALSE(fab->isBattled);
    // The loss is counted once, and the battled flag is cleared in both cases, so the same battle
    // is not counted on a later arrival.
    EXPECT_EQ(save->payMeta.failTimes, lost ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(DollReturns, DollPlayerControllerComeOutTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterALostBattle" : "PlainStart"; });

TEST_F(DollPlayerControllerTest, WonChallengeStepsOffTheMonsterBoatWithTheCameraSnappedOnIt) {
    const Vector3 boatAt(-28, 0, -20);
    FabManager* fab = nullptr;
    CameraHomeController* camera = nullptr;
    Build([&] {
        fab = Make<FabManager>("FabManager");
        camera = Make<CameraHomeController>("Main Camera");
        engine::GameObject* boat = engine::GameObject::Create("MonsterBoat");
        boat->transform()->set_position(boatAt);
        IslandRoster::Current().monsterBoat = boat->transform();
    });
    fab->result = true;
    fab->mode = 2;
    fab->isBattled = true;
    world.StepFrames(1);
    ExpectNear(Position(), boatAt, 0.2f);
    EXPECT_TRUE(home->moveLock);
    // A very high follow speed puts the camera on the avatar practically at once. It drops back to
    // 2 while the avatar is still walking off and locked, so the two end at different times.
    EXPECT_FLOAT_EQ(camera->speed, 2000);
    world.Step(0.6f);
    EXPECT_FLOAT_EQ(camera->speed, 2);
    EXPECT_TRUE(home->moveLock);
    world.Step(1.2f);
    // The walk ends at a fixed offset from the boat, so moving the boat moves the landing point
    // along with it.
    ExpectNear(Position(), boatAt + Vector3(1.1f, 0, 6), 1e-3f);
    EXPECT_FALSE(home->moveLock);
    EXPECT_FALSE(fab->isBattled);
}

struct WonStageCase {
    int battleMap;  // the stage won plus one
    int slot;       // of the field's six stages
    friend void PrintTo(const WonStageCase& c, std::ostream* os) { *os << "map " << c.battleMap << " slot " << c.slot; }
};

class DollPlayerControllerWonStageTest : public DollPlayerControllerTest,
                                         public ::testing::WithParamInterface<WonStageCase> {};

TEST_P(DollPlayerControllerWonStageTest, StandsAtTheStageInBattlePoseWhileTheCameraSnaps) {
    FabManager* fab = nullptr;
    CameraHomeController* camera = nullptr;
    BattleField* field = nullptr;
    Build([&] {
        fab = Make<FabManager>("FabManager");
        camera = Make<CameraHomeController>("Main Camera");
        auto* build = Make<BuildManager>("BuildManager");
        field = engine::GameObject::Create("BattleField", build->gameObject())->AddComponent<BattleField>();
        for (int i = 0; i < BattleField::kStages; ++i) {
            engine::GameObject* stage = engine::GameObject::Create("Stage" + std::to_string(i), field->gameObject());
            // The stages stand 3 units apart, far more than the tolerance used below, so standing
            // at a neighbouring stage would fail.
            stage->transform()->set_position(Vector3(-20 + 3.f * static_cast<float>(i), 0, -25));
            field->stages[i] = stage->transform();
        }
    });
    fab->result = true;
    fab->mode = 0;
    fab->battleMap = GetParam().battleMap;
    fab->isBattled = true;
    world.StepFrames(1);
    ExpectNear(Position(), field->stages[GetParam().slot]->position(), 1e-3f);
    EXPECT_TRUE(Anim("IsBattle"));
    EXPECT_FALSE(avatar->bagNode->gameObject()->activeSelf());
    EXPECT_FALSE(avatar->maxObj->activeSelf());
    EXPECT_FLOAT_EQ(camera->speed, 2000);
    // Unlike the arrivals by gate and boat there is no walk to protect, so the player has control
    // from the first frame.
    EXPECT_FALSE(home->moveLock);
    world.Step(1.1f);
    EXPECT_FALSE(fab->isBattled);
    EXPECT_FLOAT_EQ(camera->speed, 2);
}

// Stages 1 to 3 stand in order; from stage 4 on the six cycle.
INSTANTIATE_TEST_SUITE_P(DollStages, DollPlayerControllerWonStageTest,
                         ::testing::Values(WonStageCase{2, 0}, WonStageCase{4, 2}, WonStageCase{5, 0},
                                           WonStageCase{10, 5}, WonStageCase{11, 0}),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.battleMap - 1); });

// With `isUp` set, the avatar starts no arrival of its own: it neither moves nor takes the lock.
TEST_F(DollPlayerControllerTest, ArrivingOnANewIslandLeavesTheAvatarToTheSubmarine) {
    FabManager* fab = nullptr;
    Build([&] { fab = Make<FabManager>("FabManager"); });
    fab->isUp = true;
    world.StepFrames(2);
    ExpectNear(Position(), kStart, 1e-4f);
    EXPECT_FALSE(home->moveLock);
    EXPECT_FALSE(avatar->isComeOut);
}

}  // namespace
