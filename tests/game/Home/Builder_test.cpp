/*
 * Runs building sites in a stepped game world to check how a Builder prices its site, keeps the
 * amount paid, opens, completes and takes in a blueprint. Scenes are put together through Build,
 * whose callback adds extra objects. The tests then act on the Builder directly, advance simulated
 * time and read the outcome from the building's stage, the sign's text and home->moveLock. The
 * order matters: build the scene, act on the site, then step the world. Many step lengths are
 * picked to stop just before or after a change, so they are part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "Controller/CameraHomeController.h"
#include "Home/DollPlayerController.h"
#include "Home/SmithHouse.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Scenes/AvatarStation.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/MachineScene.h"

namespace {

using engine::BigDecimal;
using engine::Vector3;
using machinetest::MachineScene;

// A building of any kind that records what its site hands over.
class StandInBuilding : public Building {
public:
    // Tests overwrite this right after AddComponent and before they add the Builder, so the site
    // never sees the default in place of the kind under test.
    BuildingKind kind = BuildingKind::CropOffice;
    int built = 0;
    BuildingKind buildingKind() const override { return kind; }
    void OpenBuild() override { stage = BuildStage::BuildSite; }
    // Ignores its flag and moves straight to Built, so no timing of the building itself mixes with
    // the site's.
    void DoBuild(bool) override {
        stage = BuildStage::Built;
        ++built;
    }
};

class BuilderTest : public MachineScene {
protected:
    // Looks on the building's own game object, so the Builder must sit beside the Building
    // component and not on a child.
    static Builder* SiteOf(const Building* building) { return building->gameObject()->GetComponent<Builder>(); }

    // Relies on the sign's child order: the text is the second child of uiBuilder. Reordering
    // those children breaks each sign check here.
    static std::string SignText(const Builder* site) {
        return site->uiBuilder->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text();
    }

    // A machine site on the first island.
    Builder* MachineSite(GainsType type, int index, int stage = BuildStage::BuildSite) {
        // One entry in the list means the machine under test is machines[0].
        Build({{type, index, stage}});
        return SiteOf(machines[0]);
    }

    // Switches the tutorial off so that it has no say in when the avatar is freed. Call it inside
    // the Build callback, as the tests here do, so the manager is part of the scene from the
    // start. The release tests replace the guide afterwards.
    static SaveManager* AddSave() {
        auto* save = engine::GameObject::Create("Save")->AddComponent<SaveManager>();
        save->guide.isGuide = false;
        return save;
    }

    // Reads the stored save time, not a field of the manager, so comparing two readings shows
    // whether a save reached the store in between.
    engine::DateTime SavedAt() const { return SaveKeys::saveTime.Load(GameSaveStore()); }
};

// ---- prices ----

struct MachinePriceCase {
    const char* name;
    GainsType type;
    int index;
    // The exact amount as text, compared digit by digit, while sign below holds the shortened form
    // the player reads.
    const char* price;
    const char* sign;
    // GoogleTest finds this overload by argument lookup and prints the case name in messages in
    // place of raw bytes.
    friend void PrintTo(const MachinePriceCase& c, std::ostream* os) { *os << c.name; }
};

class BuilderMachinePriceTest : public BuilderTest, public ::testing::WithParamInterface<MachinePriceCase> {};

TEST_P(BuilderMachinePriceTest, MachineSitesChargeByKindAndIndex) {
    const MachinePriceCase& c = GetParam();
    const Builder* site = MachineSite(c.type, c.index);
    EXPECT_EQ(site->penceMax.ToString(), c.price);
    EXPECT_TRUE(site->penceCollect.IsZero());
    EXPECT_EQ(SignText(site), c.sign);
}

// Index counts from 0, so SecondGain2 is index 1. After T the sign's suffixes go on with letter
// pairs, one per factor of 1000: aa is 10^15, ab is 10^18 and ae is 10^27. The sign cuts digits
// off and does not round: 3099999904632568400 is 3.0999...ab and shows as 3.09ab, not 3.1ab. The
// long price strings pin the float and double error, so computing the factors in another precision
// fails these rows.
INSTANTIATE_TEST_SUITE_P(
    Builder, BuilderMachinePriceTest,
    ::testing::Values(MachinePriceCase{"FirstGain2", GainsType::Gain2, 0, "30", "30"},
                      MachinePriceCase{"SecondGain2", GainsType::Gain2, 1, "500000000", "500M"},
                      MachinePriceCase{"FirstGain3", GainsType::Gain3, 0, "50", "50"},
                      MachinePriceCase{"FourthGain3", GainsType::Gain3, 3, "3000000000", "3B"},
                      MachinePriceCase{"SecondGain4", GainsType::Gain4, 1, "22500000000000", "22.5T"},
                      // The single-precision factors 4.3 and 3.1 enter as 4.3000001907... and
                      // 3.0999999046...
                      MachinePriceCase{"ThirdGain4", GainsType::Gain4, 2, "4300000190734863.2", "4.3aa"},
                      MachinePriceCase{"FourthGain4", GainsType::Gain4, 3, "3099999904632568400", "3.09ab"},
                      // 10^27 is taken through a double, which does not hold it exactly.
                      MachinePriceCase{"FourthGain5", GainsType::Gain5, 3, "7000000000000000093012885504",
                                       "7ae"}),
    [](const auto& info) { return info.param.name; });

struct KindPriceCase {
    const char* name;
    BuildingKind kind;
    // Other rows still have to fill this in and pass Player, which the test does not apply to
    // them.
    WorkerType robot;  // for robot sites
    const char* price;
    friend void PrintTo(const KindPriceCase& c, std::ostream* os) { *os << c.name; }
};

class BuilderKindPriceTest : public BuilderTest, public ::testing::WithParamInterface<KindPriceCase> {};

TEST_P(BuilderKindPriceTest, OtherSitesChargeByBuilding) {
    const KindPriceCase& c = GetParam();
    Builder* site = nullptr;
    Build({}, [&] {
        engine::GameObject* o = engine::GameObject::Create("Building");
        // A robot's price hangs on its worker type: Miner and Market share the kind Robot but cost
        // 1000 and 4000. The Worker is therefore in place before the Builder is added.
        if (c.kind == BuildingKind::Robot) o->AddComponent<Worker>()->workerType = c.robot;
        o->AddComponent<StandInBuilding>()->kind = c.kind;
        site = o->AddComponent<Builder>();
    });
    EXPECT_EQ(site->penceMax.ToString(), c.price);
}

// CustomerOffice is the one row here beyond the 32-bit range, at 10^12. A price held in an int on
// the way would fail there.
INSTANTIATE_TEST_SUITE_P(
    Builder, BuilderKindPriceTest,
    ::testing::Values(KindPriceCase{"MineOffice", BuildingKind::CropOffice, WorkerType::Player, "3000"},
                      KindPriceCase{"WorkerOffice", BuildingKind::WorkerOffice, WorkerType::Player, "5000"},
                      KindPriceCase{"OrderOffice", BuildingKind::OrderOffice, WorkerType::Player, "8000"},
                      KindPriceCase{"CustomerOffice", BuildingKind::CustomerOffice, WorkerType::Player,
                                    "1000000000000"},
                      KindPriceCase{"Airport", BuildingKind::Airport, WorkerType::Player, "100000000"},
                      KindPriceCase{"Pier", BuildingKind::Pier, WorkerType::Player, "30000000"},
                      KindPriceCase{"Miner", BuildingKind::Robot, WorkerType::Miner, "1000"},
                      KindPriceCase{"Market", BuildingKind::Robot, WorkerType::Market, "4000"}),
    [](const auto& info) { return info.param.name; });

TEST_F(BuilderTest, SmithHouseCostsTenThousandAndObjectsWithoutABuildingKeepTheirPrice) {
    Builder* smith = nullptr;
    Builder* field = nullptr;
    Build({}, [&] {
        engine::GameObject* house = engine::GameObject::Create("Smith");
        house->AddComponent<SmithHouse>();
        smith = house->AddComponent<Builder>();
        field = engine::GameObject::Create("Field")->AddComponent<Builder>();
        // No other price expected in these tests is 77, so a site that wrongly took a building's
        // price would be noticed. The value is set within the callback and has to survive the rest
        // of the scene's start.
        field->penceMax = 77;
    });
    EXPECT_EQ(smith->penceMax, BigDecimal(10000));
    EXPECT_EQ(field->penceMax, BigDecimal(77));
}

// ---- restore ----

TEST_F(BuilderTest, SiteRestoredWithNothingPaidStaysASiteShowingItsPrice) {
    Builder* site = MachineSite(GainsType::Gain3, 0);
    site->InitPence(BigDecimal::Parse(""));
    // Three seconds outlast the 2.2 seconds in which the fully paid site of the next test
    // completes, so a completion started by mistake would have reached Built by now.
    world.Step(3.f);
    EXPECT_EQ(machines[0]->stage, BuildStage::BuildSite);
    EXPECT_EQ(SignText(site), "50");
    EXPECT_TRUE(site->uiBuilder->gameObject()->activeSelf());
    EXPECT_FALSE(home->moveLock);
}

TEST_F(BuilderTest, SiteRestoredFullyPaidCompletesWithSmokeAndASave) {
    SaveManager* save = nullptr;
    Build({{GainsType::Gain3, 1, BuildStage::BuildSite}}, [&] { save = AddSave(); });
    Builder* site = SiteOf(machines[0]);
    // Taken once the scene stands, so that a save made while building it cannot pass for the one
    // expected at the end.
    const engine::DateTime before = SavedAt();
    world.Step(0.5f);
    // 500000 is the whole price of the second Gain3 machine. The restore therefore starts the
    // completion by itself: the lock is set and the sign reads 0 before any time passes.
    site->InitPence(BigDecimal(500000));
    EXPECT_TRUE(home->moveLock);
    EXPECT_EQ(SignText(site), "0");
    world.Step(0.9f);
    EXPECT_EQ(machines[0]->stage, BuildStage::Built);
    // Collects over all children, since the smoke's position among them is not fixed. A child of
    // the right name that is inactive does not count.
    bool smoke = false;
    for (int i = 0; i < machines[0]->gameObject()->childCount(); ++i) {
        const engine::GameObject* child = machines[0]->gameObject()->GetChild(i);
        smoke = smoke || (child->name() == "SiteSmoke" && child->activeSelf());
    }
    EXPECT_TRUE(smoke);
    // Completion has two phases. At 0.9 seconds the machine is Built and smoking but nothing is
    // stored yet. By 2.2 seconds the avatar is free and the save has been written.
    EXPECT_EQ(SavedAt(), before);
    world.Step(1.3f);
    EXPECT_FALSE(home->moveLock);
    EXPECT_GT(SavedAt(), before);
    ASSERT_TRUE(save);
}

// ---- the paid amount ----

TEST_F(BuilderTest, ReenabledSiteKeepsWhatWasPaidAndItsSign) {
    Builder* site = MachineSite(GainsType::Gain3, 0);
    site->penceCollect += 30;
    // Adding to penceCollect leaves the sign alone, so the test refreshes it by hand with what is
    // still owed: 50 - 30 = 20.
    site->UpdateCost(site->penceMax - site->penceCollect);
    // Remembered so that a second enable that makes a new sign is caught, even if the new one
    // shows the right text.
    engine::Transform* sign = site->uiBuilder.get();
    machines[0]->gameObject()->SetActive(false);
    // A frame passes while the object is off and another once it is on again, so both changes take
    // effect before the checks.
    world.StepFrames(1);
    machines[0]->gameObject()->SetActive(true);
    world.StepFrames(1);
    EXPECT_EQ(site->penceCollect, BigDecimal(30));
    EXPECT_EQ(site->penceMax, BigDecimal(50));
    EXPECT_EQ(site->uiBuilder.get(), sign);
    EXPECT_EQ(SignText(site), "20");
}

TEST_F(BuilderTest, RestoreBeforeTheFirstEnableIsKeptByIt) {
    Builder* site = nullptr;
    engine::GameObject* parked = nullptr;
    Build({}, [&] {
        parked = engine::GameObject::Create("Parked");
        // The parent is switched off before the office is created under it. Otherwise the Builder
        // could be enabled as soon as it is added, and the restore below would no longer come
        // first.
        parked->SetActive(false);
        engine::GameObject* o = engine::GameObject::Create("Office", parked);
        o->AddComponent<StandInBuilding>()->kind = BuildingKind::WorkerOffice;
        site = o->AddComponent<Builder>();
    });
    site->InitPence(BigDecimal(1200));
    // This is the site's first enable. Afterwards it must hold both the WorkerOffice price of 5000
    // and the 1200 restored earlier, so setting up the price may not reset the paid amount.
    parked->SetActive(true);
    world.StepFrames(1);
    EXPECT_EQ(site->penceMax, BigDecimal(5000));
    EXPECT_EQ(site->penceCollect, BigDecimal(1200));
}

// ---- opening ----

struct OpeningCase {
    const char* name;
    bool withTurfs;
    // Seconds from OpenBuild until the stage turns to BuildSite. The turfs account for the gap
    // between the two rows: 1.2 - 0.8 = 0.4.
    float opensAfter;
    friend void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }
};

class BuilderOpeningTest : public BuilderTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(BuilderOpeningTest, SiteOpensAfterTheWaitAndTheTurfs) {
    const OpeningCase& c = GetParam();
    Builder* site = MachineSite(GainsType::Gain3, 1, BuildStage::Locked);
    // A copy, because the next line may empty the site's own list while turfs[0] is still checked
    // below.
    const std::vector<engine::Ref<engine::GameObject>> turfs = site->turfs;
    if (!c.withTurfs) site->turfs.clear();
    EXPECT_TRUE(turfs[0]->activeSelf());
    // The full size has to be read before OpenBuild, since the sign is later shrunk and grown back
    // to this scale.
    const Vector3 signScale = site->uiBuilder->localScale();
    site->OpenBuild(false, true);
    // Brackets the opening by a tenth of a second on either side: with turfs the stage is still
    // Locked at 1.1 seconds and is BuildSite at 1.3.
    world.Step(c.opensAfter - 0.1f);
    EXPECT_EQ(machines[0]->stage, BuildStage::Locked);
    world.Step(0.2f);
    EXPECT_EQ(machines[0]->stage, BuildStage::BuildSite);
    EXPECT_TRUE(site->trigger->gameObject()->activeSelf());
    EXPECT_LT(site->uiBuilder->localScale().x, signScale.x);  // growing from nothing
    world.Step(0.5f);
    EXPECT_EQ(site->uiBuilder->localScale(), signScale);
    EXPECT_EQ(SignText(site), "500K");
    if (c.withTurfs) {
        EXPECT_FLOAT_EQ(turfs[0]->transform()->localScale().y, 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Builder, BuilderOpeningTest,
                         ::testing::Values(OpeningCase{"WithTurfs", true, 1.2f}, OpeningCase{"WithoutTurfs", false, 0.8f}),
                         [](const auto& info) { return info.param.name; });

// Adds the avatar, a camera that follows it and a save manager to a locked machine site, for the
// tests in which the camera takes part.
class BuilderCameraTest : public BuilderTest {
protected:
    void SetUp() override {
        Build({{GainsType::Gain3, 1, BuildStage::Locked}}, [&] {
            avatar = MakeAvatar(Vector3(-10, 0, 10));
            engine::GameObject* o = engine::GameObject::Create("Camera");
            o->transform()->set_position(Vector3(-10, 20, -5));
            o->AddComponent<engine::Camera>();
            camera = o->AddComponent<CameraHomeController>();
            camera->player = avatar->transform();
            save = AddSave();
        });
        // Looked up after Build returns, because machines[0] comes from that call.
        site = SiteOf(machines[0]);
    }
    Worker* avatar = nullptr;
    CameraHomeController* camera = nullptr;
    SaveManager* save = nullptr;
    Builder* site = nullptr;
};

TEST_F(BuilderCameraTest, WatchedOpeningHoldsTheAvatarUntilTheCameraIsBack) {
    site->OpenBuild(true, false);
    world.StepFrames(1);
    EXPECT_TRUE(home->moveLock);
    // 0.8 s, the turfs, the sign's growth, 1 s, then the camera's second back.
    world.Step(2.7f);
    // The 0.8 seconds, 0.4 for the turfs and two more for the wait and the way back make 3.2
    // before the sign's growth is counted. At 2.7 the site is open but the avatar is still held,
    // and at 3.7 it is free.
    EXPECT_EQ(machines[0]->stage, BuildStage::BuildSite);
    EXPECT_TRUE(home->moveLock);
    world.Step(1.f);
    EXPECT_FALSE(home->moveLock);
}

struct ReleaseCase {
    const char* name;
    bool guide;
    int step;
    // The lock is read 2.1 seconds after completion starts for this field, and another 1.2 seconds
    // on for lockedLater.
    bool lockedAfterTheWait;
    bool lockedLater;
    friend void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }
};

class BuilderReleaseTest : public BuilderCameraTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(BuilderReleaseTest, CompletionFreesTheAvatarByTheTutorialStep) {
    const ReleaseCase& c = GetParam();
    // Replaces the guide from AddSave before DoBuild, because the tutorial state decides when the
    // avatar is released.
    save->guide = GuideMeta{c.guide, c.step};
    // The fixture leaves the site Locked, so the test puts it at the stage from which a site is
    // completed.
    machines[0]->stage = BuildStage::BuildSite;
    site->DoBuild();
    world.StepFrames(1);
    EXPECT_TRUE(home->moveLock);
    world.Step(2.1f);
    EXPECT_EQ(machines[0]->stage, BuildStage::Built);
    EXPECT_EQ(home->moveLock, c.lockedAfterTheWait);
    world.Step(1.2f);
    EXPECT_EQ(home->moveLock, c.lockedLater);
}

// NoTutorial and OpenRefiner1 share step 6 and differ only in the guide flag, which shows that the
// step counts only while the tutorial runs. A row with true and then false is a late release, and
// one with true twice is not released by the site at all.
INSTANTIATE_TEST_SUITE_P(
    Builder, BuilderReleaseTest,
    ::testing::Values(ReleaseCase{"NoTutorial", false, 6, false, false},
                      // The camera comes back over the avatar first.
                      ReleaseCase{"GatherCrops", true, 4, true, false},
                      // The machine's own completion moves the tutorial on and frees it.
                      ReleaseCase{"OpenRefiner1", true, 6, true, true},
                      ReleaseCase{"OtherStep", true, 5, false, false}),
    [](const auto& info) { return info.param.name; });

// ---- blueprints ----

TEST_F(BuilderTest, BlueprintMachineWaitsUnderConstructionThenBuildsWithTheDeliveredBlueprint) {
    // The second island adds machine 5, the third Gain3 machine.
    DollPlayerController* avatar = nullptr;
    Build({{GainsType::Gain3, 2, BuildStage::Locked}}, [&] {
        // Set inside the callback so the island count is already 1 while the site is being set up.
        // Whether a site gets a blueprint bubble depends on it.
        home->circulate = 1;
        avatar = BuildAvatar(nullptr, Vector3(-10, 0, -10));
    });
    RefineMachine* machine = machines[0];
    Builder* site = SiteOf(machine);
    ASSERT_TRUE(site->bpBubble);
    const engine::CanvasGroup* bubble = site->bpBubble->gameObject()->GetComponent<engine::CanvasGroup>();
    // Two bubbles take turns: bpBubble fades through its alpha and asks for the blueprint, while
    // bubble is switched on later and shows the building progress. Both start hidden.
    EXPECT_FLOAT_EQ(bubble->alpha, 0.f);
    EXPECT_FALSE(site->bubble->gameObject()->activeSelf());

    site->OpenConstruction();
    world.Step(1.5f);
    EXPECT_EQ(machine->stage, BuildStage::UnderConstruction);
    EXPECT_TRUE(machine->construction->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bubble->alpha, 1.f);
    EXPECT_TRUE(site->BlueprintShown());

    // The avatar walks into the machine's blueprint zone: without a blueprint nothing happens,
    // with one it hands it over and the site opens.
    const engine::Transform* zone = machine->transform()->Find("UiBlueprint/BlueprintIn");
    ASSERT_NE(zone, nullptr);
    // Without an active zone the first walk below would change nothing for the wrong reason, and
    // the check without a blueprint would prove nothing.
    ASSERT_TRUE(zone->gameObject()->activeInHierarchy());
    // Moves the avatar out before moving it in, with frames in between, so each call is a fresh
    // entry. Standing in the zone from the first call would not count as a second one.
    const auto stepIn = [&] {
        avatar->transform()->set_position(Vector3(-10, 0, -10));
        world.StepFrames(2);
        avatar->transform()->set_position(zone->position());
        world.StepFrames(2);
    };
    stepIn();
    EXPECT_EQ(machine->stage, BuildStage::UnderConstruction);
    EXPECT_FALSE(home->moveLock);
    home->machinePrint = 1;
    stepIn();
    EXPECT_EQ(machine->stage, BuildStage::BlueprintDelivered);
    // The delivery uses up the blueprint, taking the count from 1 to 0, and holds the avatar from
    // the same moment.
    EXPECT_EQ(home->machinePrint, 0);
    EXPECT_TRUE(home->moveLock);
    world.Step(0.5f);  // the blueprint's jump onto the machine
    const engine::Transform* panel = site->bpBubble->GetChild(0);
    EXPECT_EQ(panel->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text(), "1/1");
    // From here the stages run on time alone: 1.5 seconds after delivery the effect and progress
    // bubble are on, by 4.5 the bar is full and the avatar free, and by 5.5 the site is open for
    // payment.
    world.Step(1.f);
    EXPECT_TRUE(machine->vfxConstruction->activeSelf());
    EXPECT_TRUE(site->bubble->gameObject()->activeSelf());
    EXPECT_TRUE(home->moveLock);
    world.Step(3.f);
    EXPECT_FALSE(machine->vfxConstruction->activeSelf());
    EXPECT_FALSE(home->moveLock);
    EXPECT_FLOAT_EQ(site->bubble->GetChild(0)->gameObject()->GetComponent<engine::Image>()->fillAmount(), 1.f);
    world.Step(1.f);
    EXPECT_EQ(machine->stage, BuildStage::BuildSite);
    EXPECT_FLOAT_EQ(bubble->alpha, 0.f);
}

// Same island as above but the second Gain3 machine, so the bubble depends on the machine as well
// as the island. Code that uses bpBubble has to expect it to be empty.
TEST_F(BuilderTest, MachinesTheIslandDoesNotAddHaveNoBlueprintBubble) {
    Build({{GainsType::Gain3, 1, BuildStage::Locked}}, [&] { home->circulate = 1; });
    EXPECT_FALSE(SiteOf(machines[0])->bpBubble);
}

}  // namespace
