// What each island looks like by its counter: the season's sky and the ambient light it gives,
// the name sign, the tent's snow, the gates', fountain's, tech building's and empire office's
// season models and the customer office, which stands built from the fourth island on with the
// market robot beside it; and the gates' doors swinging open for the avatar.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Controller/LightController.h"
#include "engine/core/SceneObjects.h"
#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"
#include "support/ReturningPlayer.h"
#include "Home/CustomerOffice.h"
#include "Home/EmpireOffice.h"
#include "Home/ExitGate.h"
#include "Home/Fountain.h"
#include "Home/HingeDoor.h"
#include "Home/RobotController.h"
#include "Home/Tablet.h"
#include "Home/TechBuilding.h"
#include "Home/Tent.h"
#include "Home/Worker.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/GuideMeta.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "Tools/Colour.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Shadow.h"

namespace {

// Checks the home scene against saves written beforehand, in three groups. The island tests save a
// counter, open the scene and compare the sky, sign, gates and buildings with the expected season.
// The office test calls the build step itself and steps the world through its stages. The gate
// tests walk the avatar past a door with the joystick and read the door's stage after each leg. In
// each group the save must be written before the scene opens, and frames must run before anything
// is read.
struct IslandCase {
    int circulate;
    int season;
    const char* outline;
    const char* shadow;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IslandCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const IslandCase& c, std::ostream* out) { *out << "circulate " << c.circulate; }

class SeasonLooksTest : public gametest::GameSceneTest, public ::testing::WithParamInterface<IslandCase> {
protected:
    void SetUp() override {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        // The counter is the only saved value that differs between the cases, so every difference
        // in looks comes from it.
        SaveKeys::circulate.Save(store, GetParam().circulate);
        SaveKeys::pence.Save(store, engine::BigDecimal(0));  // the home values load with it
        Open(SceneNames::home);
        world.StepFrames(3);
    }

    // The index of the only shown child among the holder's first `count`, -1 when not exactly one.
    static int ShownSeason(const engine::GameObject& holder, int count = 4) {
        int shown = -1;
        // Both bounds matter: a holder with fewer than `count` children is read only to its end,
        // and children past `count` are ignored.
        for (int i = 0; i < count && i < holder.childCount(); ++i) {
            if (!holder.GetChild(i)->activeSelf()) continue;
            // With children 1 and 3 shown, `shown` becomes 1 and the second hit returns -1, which
            // matches no season.
            if (shown >= 0) return -1;
            shown = i;
        }
        return shown;
    }
};

TEST_P(SeasonLooksTest, TheIslandTakesItsSeasonsLooks) {
    const IslandCase& c = GetParam();
    // The season is used as an index below, so a wrong one ends the test here.
    ASSERT_EQ(BuildManager::Instance()->season, c.season);

    const auto* lights = engine::FindObjectOfType<LightController>();
    ASSERT_NE(lights, nullptr);
    engine::RenderSettings& render = engine::RenderSettings::Current();
    EXPECT_EQ(render.skybox, lights->skyboxMaterials[static_cast<std::size_t>(c.season)]);
    // The sky colour is dereferenced on the next line, so an empty one has to stop the test first.
    ASSERT_TRUE(render.SkyColor());
    EXPECT_EQ(render.ambientTint, *render.SkyColor()) << "the environment light comes from the sky";

    const Tablet* tablet = engine::FindObjectOfType<Tablet>();
    ASSERT_NE(tablet, nullptr);
    // The counter starts at zero and the name keys at one: counter 3 expects the text of
    // IslandName4.
    EXPECT_EQ(tablet->txtName->text(),
              engine::Localization::Instance().Get("IslandName" + std::to_string(c.circulate + 1)));
    for (const engine::Shadow* effect : tablet->txtName->gameObject()->GetComponents<engine::Shadow>()) {
        // An outline is also found as a Shadow, so the loop meets both effects and the cast
        // decides which expected colour applies.
        const bool outline = dynamic_cast<const engine::Outline*>(effect) != nullptr;
        EXPECT_EQ(effect->effectColor, Colour::HexToColor(outline ? c.outline : c.shadow)) << outline;
    }
    // With no effects at all the loop above would pass without comparing anything; the count rules
    // that out.
    EXPECT_EQ(tablet->txtName->gameObject()->GetComponents<engine::Shadow>().size(), 2u);
    EXPECT_EQ(ShownSeason(*tablet->gameObject()), c.season);

    const Tent* tent = engine::FindObjectOfType<Tent>();
    ASSERT_NE(tent, nullptr);
    EXPECT_EQ(tent->gameObject()->GetChild(0)->GetChild(0)->activeSelf(), c.season == BuildManager::kSnowSeason);

    ASSERT_TRUE(BuildManager::Instance()->enterGate);
    engine::GameObject* gate = BuildManager::Instance()->enterGate->gameObject()->Find("Body");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(ShownSeason(*gate), c.season);

    const CustomerOffice* office = engine::FindObjectOfType<CustomerOffice>();
    ASSERT_NE(office, nullptr);
    // Counter 2 still expects a locked office, counter 3 a built one. Counter 5 stays built
    // although its season is back at 1, so this follows the counter and not the season.
    const bool built = c.circulate > 2;
    EXPECT_EQ(office->stage, built ? BuildStage::Built : BuildStage::Locked);
    EXPECT_EQ(office->body->activeSelf(), built);
    EXPECT_EQ(office->uiSet->activeSelf(), built);
    if (built) {
        EXPECT_EQ(ShownSeason(*office->body), c.season);
    }
    // The cast gives null for a worker of another type as well as for a missing one, so the next
    // check covers both.
    const auto* market = dynamic_cast<RobotController*>(BuildManager::Instance()->GetWorker(WorkerType::Market));
    ASSERT_NE(market, nullptr);
    // Only a built office makes a claim about the robot; on the earlier islands its state is left
    // unchecked.
    if (built) {
        EXPECT_TRUE(market->gameObject()->activeSelf());
    }
}

TEST_P(SeasonLooksTest, TheSceneryBuildingsShowOnlyTheSeasonsModel) {
    const int season = GetParam().season;

    const Fountain* fountain = engine::FindObjectOfType<Fountain>();
    ASSERT_NE(fountain, nullptr);
    EXPECT_EQ(ShownSeason(*fountain->gameObject()), season);
    // The water is child 4, just past the four season models ShownSeason reads, so it doesn't
    // count there as a second shown child. The count is checked before that child is fetched.
    ASSERT_GT(fountain->gameObject()->childCount(), 4);
    EXPECT_TRUE(fountain->gameObject()->GetChild(4)->activeSelf()) << "the water stands in every season";

    const TechBuilding* tech = engine::FindObjectOfType<TechBuilding>();
    ASSERT_NE(tech, nullptr);
    ASSERT_TRUE(tech->body);
    EXPECT_EQ(tech->body.get(), tech->gameObject()->GetChild(0));
    EXPECT_EQ(ShownSeason(*tech->body), season);

    const EmpireOffice* empire = engine::FindObjectOfType<EmpireOffice>();
    ASSERT_NE(empire, nullptr);
    EXPECT_EQ(ShownSeason(*empire->gameObject()), season);

    const ExitGate* exit = engine::FindObjectOfType<ExitGate>();
    ASSERT_NE(exit, nullptr);
    // The models are reached by position in the hierarchy: two parents up from the gate, then the
    // first child. Moving the gate in the scene breaks this path.
    const engine::GameObject& models = *exit->transform()->parent()->parent()->GetChild(0)->gameObject();
    // Passing the full child count means that a shown child beyond the fourth also fails the
    // check.
    EXPECT_EQ(ShownSeason(models, models.childCount()), season);
    EXPECT_NE(exit->GetComponent<HingeDoor>(), nullptr) << "the exit gate swings on its door";
}

// Counter 5 covers the wrap after four seasons: 5 % 4 = 1, so it shares season and colours with
// counter 1 but expects the name IslandName6. The counter also makes the test name, so each value
// may appear only once.
INSTANTIATE_TEST_SUITE_P(Islands, SeasonLooksTest,
                         ::testing::Values(IslandCase{0, 0, "#7fb5e9", "#2f346c"}, IslandCase{1, 1, "#d67c54", "#6c322f"},
                                           IslandCase{2, 2, "#4d76d9", "#311b54"}, IslandCase{3, 3, "#ffb44c", "#FF438D"},
                                           IslandCase{5, 1, "#d67c54", "#6c322f"}),
                         [](const auto& info) { return "Island" + std::to_string(info.param.circulate); });

}  // namespace

namespace {

// Saves no island counter, so the office starts out locked, which the build step needs as its
// starting point.
class CustomerOfficeBuildTest : public gametest::GameSceneTest {};

// Nothing opens the office's site in play; its build step is still whole for the site that calls it.
TEST_F(CustomerOfficeBuildTest, TheBuildStepGrowsTheOfficePaysItsExpAndIntroducesTheMarketRobot) {
    engine::SaveStore& store = GameSaveStore();
    SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
    SaveKeys::pence.Save(store, engine::BigDecimal(0));
    Open(SceneNames::home);
    world.StepFrames(3);
    CustomerOffice* office = engine::FindObjectOfType<CustomerOffice>();
    ASSERT_NE(office, nullptr);
    ASSERT_EQ(office->stage, BuildStage::Locked);
    HomeManager* home = HomeManager::Instance();
    // Both values are kept because granted exp can show up as a higher level instead of a
    // different exp value.
    const int exp = home->exp;
    const int level = home->level;

    office->DoBuild(true);
    EXPECT_EQ(office->stage, BuildStage::Built);
    EXPECT_TRUE(office->body->activeSelf());
    // The lock is set at once by the build step and is expected to be gone by the end, after 0.5 +
    // 1.2 + 2.5 = 4.2 seconds.
    EXPECT_TRUE(home->moveLock);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(office->body->transform()->localScale().y, 1.f);
    EXPECT_TRUE(home->exp != exp || home->level != level) << "3 star exp granted";
    auto* market = dynamic_cast<RobotController*>(BuildManager::Instance()->GetWorker(WorkerType::Market));
    ASSERT_NE(market, nullptr);
    EXPECT_TRUE(market->gameObject()->activeSelf());
    world.Step(1.2f);
    EXPECT_EQ(market->robotStage, Worker::kEmployedStage);
    ASSERT_TRUE(market->unemployedBubble);
    EXPECT_TRUE(market->unemployedBubble->gameObject()->activeSelf());
    world.Step(2.5f);
    EXPECT_FALSE(home->moveLock) << "the camera is back over the avatar";
}

}  // namespace

namespace {

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores. The door is a path looked up from the BuildManager's transform.
struct GateCase {
    const char* name;
    const char* door;  // below the registry
};

void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

class GateDoorTest : public gametest::GameSceneTest, public ::testing::WithParamInterface<GateCase> {
protected:
    void SetUp() override {
        test::SavePastTheTutorial();
        Open(SceneNames::home);
        // The avatar is locked while it walks in, so the pilot takes over only after that.
        ASSERT_GT(StepUntil([] { return !HomeManager::Instance()->moveLock; }, 300), 0);
        engine::Transform* found = BuildManager::Instance()->transform()->Find(GetParam().door);
        ASSERT_NE(found, nullptr);
        door = found->gameObject()->GetComponent<HingeDoor>();
        ASSERT_NE(door, nullptr);
        pilot.emplace(world, *HomeManager::Instance()->player);
    }

    // Walks to `dx` across from the hinge, at its depth.
    void WalkBeside(float dx) {
        const engine::Vector3 hinge = door->transform()->position();
        ASSERT_GE(pilot->WalkTo(hinge + engine::Vector3(dx, 0, 0.5f), 0.3f, 900), 0);
        // The extra second gives the door time to swing before its stage and angle are read.
        world.Step(1);
    }

    HingeDoor* door = nullptr;
    // Optional because it needs the player, which is there only once the scene is open.
    std::optional<gametest::JoystickPilot> pilot;
};

// Side 0 doors: walked into while closed they swing open; an avatar leaving and coming back in
// from the larger x swings them shut, from the smaller x leaves them open.
TEST_P(GateDoorTest, TheDoorSwingsOpenForTheAvatarAndShutBehindIt) {
    ASSERT_EQ(door->side, 0);
    WalkBeside(4);
    // Stepping in to 1 from the larger x shuts the door, and going back to 4 leaves the avatar on
    // the side where the test starts.
    if (door->stage == HingeDoor::kOpen) {  // the walk there came through it
        WalkBeside(1);
        WalkBeside(4);
    }
    ASSERT_EQ(door->stage, HingeDoor::kClosed);
    // Taken only after the door is known to be closed, so the swing is measured against the true
    // resting angle.
    const float closedY = door->transform()->localEulerAngles().y;
    WalkBeside(-4);
    EXPECT_EQ(door->stage, HingeDoor::kOpen);
    // DeltaAngle takes the shorter way round: from 350 to 80 degrees it gives 90, where plain
    // subtraction would give 270.
    EXPECT_GT(std::abs(engine::Mathf::DeltaAngle(door->transform()->localEulerAngles().y, closedY)), 80.f);
    // The avatar first has to leave the door's reach, as only coming back in puts the side rule to
    // the test.
    WalkBeside(-6);
    WalkBeside(-1);
    EXPECT_EQ(door->stage, HingeDoor::kOpen) << "coming back in from the smaller x";
    // Crosses to the larger x first, so that the next walk comes in from the side that shuts the
    // door.
    WalkBeside(4);
    WalkBeside(1);
    EXPECT_EQ(door->stage, HingeDoor::kClosed);
}

INSTANTIATE_TEST_SUITE_P(Gates, GateDoorTest,
                         ::testing::Values(GateCase{"EnterGate", "EnterGate/Door"},
                                           GateCase{"ExitGate", "ExitGate/Doorway/Door"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
