/*
 * Runs a slime field in a small scene built for each test and checks how slimes take hits, die,
 * pay, grow back, notice and flee from carriers, keep to the fence and survive a save. The
 * fixture's Build lays out the managers and the field, Keep then picks the slimes that take part
 * and places them, and the test steps frames and reads the state. Slimes are reached through the
 * island's roster, so Build has to come before Keep. Tests either let a carrier's blade strike or
 * call DoGather themselves, which gives exact damage at an exact moment. Parameterised suites
 * derive from the same fixture and vary one rule each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Home/CropOffice.h"
#include "Home/Gains.h"
#include "Home/Harvester.h"
#include "Home/IslandRoster.h"
#include "Home/Slime.h"
#include "Home/SlimeField.h"
#include "Home/Worker.h"
#include "Managers/BuildManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/EngineManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "Scenes/GainsPrefab.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/SlimeFieldStation.h"
#include "UI/ProgressCropBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/BigDecimal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "support/NavTestSupport.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// About a thirtieth of a second. Restart sets it again for each new world.
constexpr float kGameStep = 0.0333f;
// Away from the origin, so that local and world positions differ.
const Vector3 kFieldAt(10, 0, -5);

// Counts the physics steps in which the slime lost hit points.
class HitCounter : public engine::Behaviour {
public:
    // Empty until the test assigns it after Build; until then the counter does nothing.
    engine::Ref<Slime> slime;
    int hits = 0;
    float last = Slime::kFullHp;

    // Compares with the lowest hit points seen so far, so several hits inside one physics step
    // count as one and growing back is not counted.
    void FixedUpdate() override {
        if (!slime || slime->hp >= last) return;
        ++hits;
        last = slime->hp;
    }
};

// Applies a saved field the way the save cycle does: after every other enable, before any start.
class FieldLoader : public engine::Behaviour {
public:
    static constexpr int executionOrder = 10000;
    // Filled in after the component is added, which relies on the enable coming only once the
    // whole scene has been laid out.
    SlimeFieldMeta meta;

    void OnEnable() override {
        // The field must have entered itself in the roster by now; with no field there, nothing is
        // loaded.
        if (SlimeField* field = IslandRoster::Current().slimeField.get()) field->LoadMeta(meta);
    }
};

// The raw pointers are filled by Build. After Restart the old ones must not be used until Build
// has run again.
class SlimeFieldTest : public ::testing::Test {
protected:
    SlimeFieldTest() { Restart(); }

    // A fresh world, as a new start of the game.
    void Restart() {
        // The old world goes before the new one is made; a plain assignment would have both alive
        // at once.
        world.reset();
        world = std::make_unique<test::World>();
        engine::Time::set_fixedDeltaTime(kGameStep);
    }

    // Lays out ground, pool, canvas and managers before the field, and reads the field from the
    // roster once the scene is built. The extra callback runs last inside the scene, so it can
    // change the managers and add carriers before the first frame.
    void Build(const std::function<void()>& extra = {}) {
        world->Build([&](engine::Scene&) {
            navtest::Ground(kFieldAt, 40, 40);
            Make<ObjectPoolManager>("Pool")->prefabs = GainsPrefab::All();
            engine::ui::WorldCanvas("WorldCanvas").Build(nullptr);
            build = Make<BuildManager>("BuildManager");
            home = Make<HomeManager>("HomeManager");
            // The bag test expects the empire's task to count a kill, with the home level at this
            // minimum.
            home->level = EmpireManager::kMinStarLevel;
            tasks = Make<TaskManager>("TaskManager");
            empire = Make<EmpireManager>("EmpireManager");
            empire->tasks = {DailyMeta{2, 10, 0, 1, 0}};
            tech = Make<TechManager>("TechManager");
            engines = Make<EngineManager>("EngineManager");
            office = Make<CropOffice>("CropOffice");
            GameObject* object = GameObject::Create("SlimeField");
            object->transform()->set_position(kFieldAt);
            island_layout::LayoutPiece piece;
            piece.color = "#A6E3A1";
            BuildSlimeFieldStation(object, piece);
            if (extra) extra();
        });
        field = IslandRoster::Current().slimeField.get();
    }

    template <class T>
    static T* Make(const char* name) {
        return GameObject::Create(name)->AddComponent<T>();
    }

    // Looks the slot up on each call, so it gives the current scene's slime. The index must lie
    // from 0 to kSlimes - 1.
    static Slime* SlimeAt(int i) { return IslandRoster::Current().slimes[static_cast<std::size_t>(i)].get(); }

    // Only these slimes take part, at these spots local to the field; the others are put away
    // before they ever touch the field's zone.
    void Keep(const std::vector<std::pair<int, Vector3>>& kept) {
        // All slimes go off first, so the kept ones are enabled afresh as well. The position is
        // set right after that, before a frame can run with the spawn position.
        for (int i = 0; i < IslandRoster::kSlimes; ++i) SlimeAt(i)->gameObject()->SetActive(false);
        for (const auto& [i, at] : kept) {
            SlimeAt(i)->gameObject()->SetActive(true);
            SlimeAt(i)->transform()->set_localPosition(at);
        }
    }

    // A carrier with a harvesting blade of the given reach around it.
    static Worker* MakeCarrier(const char* name, WorkerType type, Vector3 at, int bagMax, float reach) {
        // The blade is a child with a trigger and a body of its own, apart from the carrier's 0.4
        // collider, so its reach is one number. Tests that strike by calling DoGather give it a
        // small reach and stand the carrier well away, for example 4 off with a reach of 0.5, so
        // the blade adds no hits.
        GameObject* o = GameObject::Create(name);
        o->set_tag("Player");
        o->transform()->set_position(at);
        o->AddComponent<engine::NavMeshAgent>()->speed = 4.5f;
        o->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* carrier = o->AddComponent<Worker>();
        carrier->workerType = type;
        carrier->bagMax = bagMax;
        // The bag is a child of the carrier and so moves along with it.
        carrier->bagNode = GameObject::Create("Bag", o)->transform();
        GameObject* blade = GameObject::Create("Harvester", o);
        auto* edge = blade->AddComponent<engine::SphereCollider>();
        edge->isTrigger = true;
        edge->radius = reach;
        blade->AddComponent<engine::Rigidbody>()->isKinematic = true;
        blade->AddComponent<Harvester>()->worker = carrier;
        return carrier;
    }

    static Vector3 InField(Vector3 local) { return kFieldAt + local; }

    // Frames until the slime is between hops (its next frame looks around).
    void UntilStill(const Slime* slime) {
        // Gives up after 60 frames. The assertion ends only this helper, so a caller goes on after
        // a failure.
        for (int i = 0; i < 60 && slime->isMoving; ++i) world->StepFrames(1);
        ASSERT_FALSE(slime->isMoving);
    }

    // A lone slime at the field's centre, between hops and hopping no more.
    Slime* StandingSlime() {
        // Waits for the end of a hop before changing anything, so no hop is cut short. The
        // interval of 1000 then puts the next hop beyond the test's frames, and zero speed keeps
        // the slime from travelling.
        Build();
        Keep({{0, Vector3(0, 0, 0)}});
        Slime* slime = SlimeAt(0);
        UntilStill(slime);
        slime->actionInterval = 1000;
        slime->speed = 0;
        return slime;
    }

    std::unique_ptr<test::World> world;
    BuildManager* build = nullptr;
    HomeManager* home = nullptr;
    TaskManager* tasks = nullptr;
    EmpireManager* empire = nullptr;
    TechManager* tech = nullptr;
    EngineManager* engines = nullptr;
    CropOffice* office = nullptr;
    SlimeField* field = nullptr;
};

TEST_F(SlimeFieldTest, FieldMakesItsSlimesInsideTheFieldAndShowsTheIslandSeason) {
    // The island's season counts from one and the field's season children from zero, hence the one
    // added here and not in the check below.
    Build([&] { build->season = BuildManager::kSnowSeason + 1; });
    const auto children = field->gameObject()->GetComponentsInChildren<Slime>();
    ASSERT_EQ(children.size(), static_cast<std::size_t>(SlimeField::kSlimeCount));
    for (int i = 0; i < SlimeField::kSlimeCount; ++i) {
        Slime* slime = SlimeAt(i);
        // Slot i must be the i-th child. The save test reads its list by the same index as the
        // roster.
        ASSERT_EQ(slime, children[static_cast<std::size_t>(i)]);
        const Vector3 local = slime->transform()->localPosition();
        EXPECT_GE(local.x, SlimeField::kSpawnMin.x);
        EXPECT_LE(local.x, SlimeField::kSpawnMax.x);
        // The bounds are two-dimensional: their y holds the limit along z. The roam and fence
        // bounds below work the same way.
        EXPECT_GE(local.z, SlimeField::kSpawnMin.y);
        EXPECT_LE(local.z, SlimeField::kSpawnMax.y);
        EXPECT_EQ(slime->gameObject()->tag(), "Enemy");
    }
    // The slimes learn that they stand in the field's zone while frames run, not when they are
    // made.
    world->StepFrames(2);
    for (int i = 0; i < SlimeField::kSlimeCount; ++i) EXPECT_TRUE(SlimeAt(i)->isGround) << i;
    ASSERT_EQ(field->body->childCount(), 4);
    for (int season = 0; season < 4; ++season)
        EXPECT_EQ(field->body->GetChild(season)->gameObject()->activeSelf(), season == BuildManager::kSnowSeason);
}

struct KillCase {
    const char* name;
    WorkerType type;
    // A share added on top: 0.5 makes each of the avatar's hits half as strong again.
    float harvestTech;
    int hits;
    float gatherBonus = 0;  // the engines' gather speed
    friend void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }
};

class SlimeFieldKillTest : public SlimeFieldTest, public ::testing::WithParamInterface<KillCase> {};

// The slime is held one unit from the carrier, inside the blade's reach of 1.5, and the blade is
// left to work until the slime dies. The count of losses gives the strength of a single hit.
TEST_P(SlimeFieldKillTest, HarvesterKillsAFullSlimeInItsNumberOfHits) {
    const KillCase& c = GetParam();
    HitCounter* counter = nullptr;
    Worker* carrier = nullptr;
    Build([&] {
        tech->values[Worker::kGatherTech] = c.harvestTech;
        engines->gatherSpeedBonus = c.gatherBonus;
        counter = Make<HitCounter>("Counter");
        carrier = MakeCarrier("Carrier", c.type, InField(Vector3(0, 0, -1)), 10, 1.5f);
        // A robot standing still in a scripted step: only its blade works.
        carrier->robotStep = 0;
    });
    Keep({{0, Vector3::zero()}});
    Slime* slime = SlimeAt(0);
    slime->moveDistance = 0;  // held in reach: the count is the blade's alone
    // Assigned only now because the roster is read after Build.
    counter->slime = slime;
    // The 900 frames only bound the wait; the longest case needs 465 hits.
    for (int frame = 0; frame < 30 * 30 && slime->state == Slime::kAlive; ++frame) world->StepFrames(1);
    // The extra frames let the counter see the last blow, and would also show a hit on a slime
    // already dead.
    world->StepFrames(5);
    EXPECT_EQ(slime->state, Slime::kDead);
    EXPECT_EQ(counter->hits, c.hits);
    EXPECT_LE(slime->hp, 0.f);
}

// A full slime has 100 hit points. 30 hits take about 3.33 each, and half more takes 5, so 20 hits
// are enough. The robot needs 30 * 15.5 = 465 even with harvest tech at 0.5, which shows that the
// tech does not help it. Doubled gather speed halves that to 232.5, and the last part of a hit
// makes it 233.
INSTANTIATE_TEST_SUITE_P(
    SlimeHarvesters, SlimeFieldKillTest,
    ::testing::Values(KillCase{"AvatarBareHanded", WorkerType::Player, 0, 30},
                      KillCase{"AvatarWithHalfMoreHarvestTech", WorkerType::Player, 0.5f, 20},
                      // 30 hits per second of the office's gather time, 15.5 s at level 1.
                      KillCase{"MinerRobotAtGatherLevelOne", WorkerType::Miner, 0.5f, 465},
                      // The engines speed the robot up; the avatar's blade does not use them.
                      KillCase{"MinerRobotWithTwiceTheGatherSpeed", WorkerType::Miner, 0, 233, 1.f},
                      KillCase{"AvatarIgnoresTheEnginesGatherSpeed", WorkerType::Player, 0, 30, 1.f}),
    [](const auto& info) { return info.param.name; });

struct BagCase {
    const char* name;
    // Becomes the carrier's bagMax; 0 means that each drop must fall loose.
    int room;
    bool doubled;  // the x2 perk
    friend void PrintTo(const BagCase& c, std::ostream* os) { *os << c.name; }
};

class SlimeFieldBagTest : public SlimeFieldTest, public ::testing::WithParamInterface<BagCase> {};

// The number of drops may be one or two, so the expected split is worked out from what really
// fell. With room for one, two drops give one carried and one loose, while a single drop leaves
// none loose.
TEST_P(SlimeFieldBagTest, DropsFillTheBagFirstAndTheRestFallsLooseWhilePayAndCountsStay) {
    Worker* avatar = nullptr;
    Build([&] {
        home->is2x = GetParam().doubled;
        avatar = MakeCarrier("Avatar", WorkerType::Player, InField(Vector3(-4, 0, 0)), GetParam().room, 0.5f);
    });
    Keep({{0, Vector3::zero()}});
    // The frames run before the pence are read, so that only the kill lies between the two
    // readings.
    world->StepFrames(2);
    const engine::BigDecimal before = home->pence;

    // One blow worth all the hit points kills at once, without the blade.
    ASSERT_TRUE(SlimeAt(0)->DoGather(Slime::kFullHp, avatar));
    const auto dropped = engine::FindObjectsOfType<Gains>();
    ASSERT_GE(dropped.size(), 1u);
    ASSERT_LE(dropped.size(), 2u);
    const int carried = std::min(GetParam().room, static_cast<int>(dropped.size()));
    EXPECT_EQ(static_cast<int>(avatar->gainsList.size()), carried);

    // The states are read only after this time, once the tokens have had time to land or reach the
    // bag.
    world->Step(1.5f);
    int loose = 0;
    for (Gains* token : dropped) {
        EXPECT_EQ(token->type, GainsType::Gain1);
        if (token->state() == GainsState::Loose) ++loose;
    }
    EXPECT_EQ(loose, static_cast<int>(dropped.size()) - carried);
    for (const auto& token : avatar->gainsList) EXPECT_EQ(token->state(), GainsState::Carried);

    // The mine office's pay at level 1, about 27, times the bonus, and one slime for the task
    // chain and the pass.
    EXPECT_EQ(home->pence - before, engine::BigDecimal::Pow(20, 1.1f) * (GetParam().doubled ? 2 : 1));
    // The task chain keeps its count as text and the empire's task as a number. Both rise by one
    // for the kill, whatever the number of drops or the doubled pay.
    EXPECT_EQ(tasks->tasks.at(0).current, "1");
    EXPECT_EQ(empire->tasks.at(0).current, 1);
}

// Only the row with room for one doubles the pay: 20 to the power 1.1 is about 26.99, so about
// 53.98 is expected there.
INSTANTIATE_TEST_SUITE_P(SlimeBags, SlimeFieldBagTest,
                         ::testing::Values(BagCase{"RoomForAll", 4, false}, BagCase{"RoomForOne", 1, true},
                                           BagCase{"Full", 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SlimeFieldTest, DeathHidesTheSlimeAndColoursThePooledBurst) {
    Worker* avatar = nullptr;
    Build([&] { avatar = MakeCarrier("Avatar", WorkerType::Player, InField(Vector3(-4, 0, 0)), 4, 0.5f); });
    Keep({{0, Vector3::zero()}});
    world->StepFrames(2);
    // The burst is put into the pool by hand, so that the death takes out this very object and the
    // test can look at it. Three parts are needed to see the two colours alternate and start
    // again: first, second, first.
    GameObject* burst = GameObject::Create("Die");
    for (int i = 0; i < 3; ++i) GameObject::Create("Part", burst)->AddComponent<engine::ParticleSystem>();
    ObjectPoolManager::Instance()->RecycleObj(burst);

    Slime* slime = SlimeAt(0);
    slime->DoGather(Slime::kFullHp, avatar);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_EQ(burst->transform()->position(), slime->transform()->position());
    const engine::Color expected[] = {slime->deadColor[0], slime->deadColor[1], slime->deadColor[0]};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(burst->GetChild(i)->GetComponent<engine::ParticleSystem>()->main.startColor.color(), expected[i]);
    // The slime's own object stays active, since it has to count its cooldown; only its body,
    // collider and bar go, and physics lets go of the rigidbody.
    EXPECT_FALSE(slime->body->activeSelf());
    EXPECT_FALSE(slime->boxCollider->enabled());
    EXPECT_TRUE(slime->rb->isKinematic);
    EXPECT_FALSE(slime->progressBar->UIbar->activeSelf());
    // A dead slime takes no more hits.
    avatar->GatherCrop(slime);
    EXPECT_LE(slime->hp, 0.f);
    // The pay came once. A second payment for the blow on the dead slime would double the sum.
    EXPECT_EQ(home->pence, engine::BigDecimal::Pow(20, 1.1f));
}

// The times run from the first hit: it flashes at 0, the colour is back at 0.13, a hit then does
// not flash, and one at 0.20 does. The spacing is therefore longer than the flash itself.
TEST_F(SlimeFieldTest, HitFlashesOnlyThisSlimeAndAtMostOncePerSpacing) {
    Worker* avatar = nullptr;
    Build([&] { avatar = MakeCarrier("Avatar", WorkerType::Player, InField(Vector3(-4, 0, 0)), 4, 0.5f); });
    // The second slime is the control: a flash written into a material that slimes share would
    // show on it too.
    Keep({{0, Vector3::zero()}, {1, Vector3(-6, 0, 3)}});
    world->Step(0.5f);
    Slime* hit = SlimeAt(0);
    const engine::Color normal = hit->materialColor;
    // Compares red, green and blue only, because the flash keeps the alpha of the normal colour.
    const auto flashed = [](const Slime* slime) {
        const engine::Color c = slime->materials[1]->color();
        return c.r == Slime::kFlashColor.r && c.g == Slime::kFlashColor.g && c.b == Slime::kFlashColor.b;
    };
    ASSERT_TRUE(hit->materials[0] && hit->materials[1]);

    hit->DoGather(1, avatar);
    EXPECT_TRUE(flashed(hit));
    EXPECT_EQ(hit->materials[0]->color().a, normal.a);
    EXPECT_FALSE(flashed(SlimeAt(1)));
    world->Step(0.13f);
    EXPECT_EQ(hit->materials[0]->color(), normal);
    EXPECT_EQ(hit->materials[1]->color().r, normal.r);

    hit->DoGather(1, avatar);  // still within the spacing
    EXPECT_FALSE(flashed(hit));
    world->Step(0.07f);
    hit->DoGather(1, avatar);
    EXPECT_TRUE(flashed(hit));
    // The hit that did not flash still counts: 100 - 3 leaves 97, and the bar shows 0.97.
    EXPECT_FLOAT_EQ(hit->hp, Slime::kFullHp - 3);
    EXPECT_FLOAT_EQ(hit->progressBar->healthSlider->fillAmount(), 0.97f);
}

struct RegrowCase {
    const char* name;
    int cdLv;
    // The cooldown expected at this office level, counted from the death.
    float seconds;
    friend void PrintTo(const RegrowCase& c, std::ostream* os) { *os << c.name; }
};

class SlimeFieldRegrowTest : public SlimeFieldTest, public ::testing::WithParamInterface<RegrowCase> {};

// Brackets the cooldown from both sides: at level one the slime must still be dead at 104.8 s and
// alive at 105.2 s.
TEST_P(SlimeFieldRegrowTest, DeadSlimeGrowsBackAfterTheOfficeCooldownAtANewSpot) {
    Worker* avatar = nullptr;
    Build([&] {
        // Set while the scene is laid out, so the office already has its level when the first
        // frame runs.
        office->cdLv = GetParam().cdLv;
        avatar = MakeCarrier("Avatar", WorkerType::Player, InField(Vector3(-8, 0, -5)), 10, 0.5f);
    });
    Keep({{0, Vector3(4, 0, 4)}});
    world->StepFrames(2);
    Slime* slime = SlimeAt(0);
    slime->DoGather(Slime::kFullHp, avatar);
    world->Step(GetParam().seconds - 0.2f);
    EXPECT_EQ(slime->state, Slime::kDead);
    EXPECT_FALSE(slime->body->activeSelf());

    world->Step(0.4f);
    EXPECT_EQ(slime->state, Slime::kAlive);
    EXPECT_EQ(slime->hp, Slime::kFullHp);
    // The timer starts over on growing back; left running, it would stand near the whole cooldown.
    EXPECT_LT(slime->growTime, 0.5f);
    EXPECT_TRUE(slime->body->activeSelf());
    EXPECT_TRUE(slime->boxCollider->enabled());
    EXPECT_FALSE(slime->rb->isKinematic);
    const Vector3 local = slime->transform()->localPosition();
    EXPECT_NE(local, Vector3(4, 0, 4));
    EXPECT_GE(local.x, SlimeField::kRoamMin.x);
    EXPECT_LE(local.x, SlimeField::kRoamMax.x);
    EXPECT_GE(local.z, SlimeField::kRoamMin.y);
    EXPECT_LE(local.z, SlimeField::kRoamMax.y);
}

INSTANTIATE_TEST_SUITE_P(SlimeCooldowns, SlimeFieldRegrowTest,
                         ::testing::Values(RegrowCase{"LevelOne", 1, 105}, RegrowCase{"LevelTwenty", 20, 10}),
                         [](const auto& info) { return info.param.name; });

// Both offsets count from the slime, since it is kept at the field's centre and the carriers are
// placed from that same point.
struct TargetCase {
    const char* name;
    Vector3 avatar;  // from the slime
    Vector3 miner;
    bool minerOut;
    bool expectMiner;
    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class SlimeFieldTargetTest : public SlimeFieldTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(SlimeFieldTargetTest, WatchesTheMinerOnlyWhenItIsOutAndStrictlyCloser) {
    const TargetCase& c = GetParam();
    Worker* avatar = nullptr;
    Worker* miner = nullptr;
    Build([&] {
        avatar = MakeCarrier("Avatar", WorkerType::Player, InField(c.avatar), 10, 0.1f);
        miner = MakeCarrier("Miner", WorkerType::Miner, InField(c.miner), 10, 0.1f);
        miner->robotStep = 0;
    });
    // Listed on the island, then put away.
    miner->gameObject()->SetActive(c.minerOut);
    Keep({{0, Vector3::zero()}});
    // One frame is enough for a look around, and leaves the slime no time to hop far and change
    // the distances.
    world->StepFrames(1);
    EXPECT_EQ(SlimeAt(0)->target.get(), (c.expectMiner ? miner : avatar)->transform());
}

// With the miner at 2 and the avatar at 3 the miner wins; at 2 each the avatar keeps the slime's
// attention. A miner that is put away loses even at 1 against 6.
INSTANTIATE_TEST_SUITE_P(
    SlimeDistances, SlimeFieldTargetTest,
    ::testing::Values(TargetCase{"MinerCloser", Vector3(0, 0, 3), Vector3(0, 0, -2), true, true},
                      TargetCase{"TieGoesToTheAvatar", Vector3(2, 0, 0), Vector3(-2, 0, 0), true, false},
                      TargetCase{"AvatarCloser", Vector3(2, 0, 0), Vector3(0, 0, 3), true, false},
                      TargetCase{"MinerHidden", Vector3(0, 0, 6), Vector3(0, 0, 1), false, false}),
    [](const auto& info) { return info.param.name; });

// The sight range itself switches with the result, so between 3 and 4.5 the answer depends on what
// came before. This keeps a slime from wavering when a carrier stands near the limit.
TEST_F(SlimeFieldTest, SightNoticesAtThreeAndLetsGoBeyondFourAndAHalf) {
    Worker* avatar = nullptr;
    Build([&] { avatar = MakeCarrier("Avatar", WorkerType::Player, InField(Vector3(-8, 0, 5)), 10, 0.1f); });
    Keep({{0, Vector3::zero()}});
    Slime* slime = SlimeAt(0);
    slime->moveDistance = 0;  // it hops on the spot, so the distances stay as set
    // The order of the steps matters. 3.5 is out of sight at first, 2.9 is noticed and widens the
    // range, so 4.4 is still seen; 4.6 loses sight and narrows it, so 3.5 is out again. Exactly 3
    // counts as seen.
    const struct {
        float distance;
        bool inSight;
    } walk[] = {{10, false}, {3.5f, false}, {2.9f, true}, {4.4f, true}, {4.6f, false}, {3.5f, false}, {3, true}};
    for (const auto& step : walk) {
        // The slime looks around only between hops, so the avatar is moved at that point and the
        // next frame gives the answer.
        UntilStill(slime);
        avatar->transform()->set_position(slime->transform()->position() + Vector3(step.distance, 0, 0));
        world->StepFrames(1);
        EXPECT_EQ(slime->isFlee, step.inSight) << step.distance;
        EXPECT_EQ(slime->visionRange, step.inSight ? Slime::kFarSight : Slime::kNearSight) << step.distance;
    }
}

struct FleeCase {
    const char* name;
    Vector3 slime;  // local to the field
    Vector3 avatar;
    // The unit heading expected in the first hop.
    Vector3 dir;
    friend void PrintTo(const FleeCase& c, std::ostream* os) { *os << c.name; }
};

class SlimeFieldFleeTest : public SlimeFieldTest, public ::testing::WithParamInterface<FleeCase> {};

// Away from the avatar is the first choice. Where the fence blocks it, the slime runs along the
// fence, to the side its way out already leans to, or to the negative side when it leans to
// neither.
TEST_P(SlimeFieldFleeTest, FleesAwayAndSlidesAlongTheFenceWhenCornered) {
    const FleeCase& c = GetParam();
    Build([&] { MakeCarrier("Avatar", WorkerType::Player, InField(c.avatar), 10, 0.1f); });
    Keep({{0, c.slime}});
    Slime* slime = SlimeAt(0);
    for (int i = 0; i < 30 && !slime->isMoving; ++i) world->StepFrames(1);
    ASSERT_TRUE(slime->isMoving);
    EXPECT_TRUE(slime->isFlee);
    EXPECT_NEAR(slime->dir.x, c.dir.x, 1e-5f);
    EXPECT_NEAR(slime->dir.y, c.dir.y, 1e-5f);
    EXPECT_NEAR(slime->dir.z, c.dir.z, 1e-5f);
    // A fleeing hop covers kFleeFactor times the usual distance within fleeTime.
    EXPECT_FLOAT_EQ(slime->speed, Slime::kFleeFactor * slime->moveDistance / slime->fleeTime);
}

// At (6, 1) with the avatar at (5, 0), away is (1, 1): x is blocked and z leans north, so the
// slime goes north. Straight on, away is (1, 0) with no lean, which gives south. At the north
// fence away is (0, 1), and the slime goes west.
INSTANTIATE_TEST_SUITE_P(
    SlimeSpots, SlimeFieldFleeTest,
    ::testing::Values(FleeCase{"OpenGround", Vector3(0, 0, 0), Vector3(-1, 0, 0), Vector3(1, 0, 0)},
                      FleeCase{"EastFenceStraightOn", Vector3(6, 0, 0), Vector3(5, 0, 0), Vector3(0, 0, -1)},
                      FleeCase{"EastFenceGoingNorth", Vector3(6, 0, 1), Vector3(5, 0, 0), Vector3(0, 0, 1)},
                      FleeCase{"NorthFence", Vector3(2, 0, 5.2f), Vector3(2, 0, 4.2f), Vector3(-1, 0, 0)}),
    [](const auto& info) { return info.param.name; });

// Speed grows with the distance to the centre, so slimes that start together have covered the same
// share of their ways at a given moment.
TEST_F(SlimeFieldTest, StrayingSlimeHeadsBackFasterTheFartherItStrayed) {
    Build();
    // A zone too small to hold them: both stand outside the field's gather zone.
    field->trigger->GetComponent<engine::BoxCollider>()->size = Vector3(0.1f, 0.1f, 0.1f);
    const Vector3 nearSpot(-2, 0, 1.5f);
    const Vector3 farSpot(5, 0, -4);
    Keep({{0, nearSpot}, {1, farSpot}});
    Slime* nearSlime = SlimeAt(0);
    Slime* farSlime = SlimeAt(1);
    // Waits on the near slime only; the assertion then makes sure that both hop, since the shares
    // can be compared only if they set off together.
    for (int i = 0; i < 60 && !nearSlime->isMoving; ++i) world->StepFrames(1);
    ASSERT_TRUE(nearSlime->isMoving && farSlime->isMoving);
    EXPECT_FALSE(nearSlime->isGround);
    world->Step(0.45f);

    // The spots lie 2.5 and about 6.4 from the centre, so at a share of 0.6 the near slime has
    // moved 1.5 and the far one about 3.84.
    const Vector3 nearMoved = nearSlime->transform()->localPosition() - nearSpot;
    const Vector3 farMoved = farSlime->transform()->localPosition() - farSpot;
    // Straight at the centre, each by the same share of its way back.
    const float share = nearMoved.magnitude() / nearSpot.magnitude();
    EXPECT_GT(share, 0.5f);
    EXPECT_LT(share, 1.f);
    EXPECT_NEAR(farMoved.magnitude() / farSpot.magnitude(), share, 1e-4f);
    EXPECT_LT(Vector3::Distance(nearMoved.normalized(), (-nearSpot).normalized()), 1e-4f);
    EXPECT_LT(Vector3::Distance(farMoved.normalized(), (-farSpot).normalized()), 1e-4f);
}

// One slime is killed and one is hurt, the field's record is taken after two seconds, and a new
// world is started from it.
TEST_F(SlimeFieldTest, SavedFieldComesBackDeadOrHurtAndCarriesOn) {
    Worker* avatar = nullptr;
    Build([&] { avatar = MakeCarrier("Avatar", WorkerType::Player, InField(Vector3(-8, 0, -5)), 10, 0.1f); });
    world->StepFrames(2);
    SlimeAt(3)->DoGather(Slime::kFullHp, avatar);
    SlimeAt(5)->DoGather(60, avatar);
    world->Step(2);
    const SlimeFieldMeta saved = field->SaveMeta();
    ASSERT_TRUE(saved.slimes);
    ASSERT_EQ(saved.slimes->size(), static_cast<std::size_t>(SlimeField::kSlimeCount));
    // Copied out by value, so it is still good after the world it came from is gone.
    const SlimeMeta dead = (*saved.slimes)[3];
    EXPECT_EQ(dead.state, Slime::kDead);
    EXPECT_LE(dead.hp, 0.f);
    EXPECT_NEAR(dead.growTime, 2.f, 0.1f);
    // The fields are state, grow time and hit points: 100 - 60 leaves 40, and a living slime has
    // no grow time running.
    EXPECT_EQ((*saved.slimes)[5], (SlimeMeta{Slime::kAlive, 0, 40}));
    EXPECT_EQ((*saved.slimes)[0], (SlimeMeta{Slime::kAlive, 0, Slime::kFullHp}));

    Restart();
    Build([&] { Make<FieldLoader>("Loader")->meta = saved; });
    // Compared before any frame runs; after that the dead slime's timer moves on and the records
    // would differ.
    EXPECT_EQ(field->SaveMeta(), saved);
    world->StepFrames(1);
    Slime* revived = SlimeAt(3);
    Slime* hurt = SlimeAt(5);
    EXPECT_FALSE(revived->body->activeSelf());
    EXPECT_FALSE(revived->boxCollider->enabled());
    // A hurt slime shows its bar right after loading, at 40 of 100, and in its place above the
    // slime; a whole one keeps it hidden.
    EXPECT_TRUE(hurt->progressBar->UIbar->activeSelf());
    EXPECT_FLOAT_EQ(hurt->progressBar->healthSlider->fillAmount(), 0.4f);
    EXPECT_EQ(hurt->progressBar->UIbar->transform()->position(),
              hurt->transform()->position() + hurt->progressBar->localPos);
    EXPECT_FALSE(SlimeAt(0)->progressBar->UIbar->activeSelf());

    // The cooldown counts on from the saved time; the bar hides after its 5 s.
    const float left = office->slimeCdTime - dead.growTime;
    // Stops 0.3 s short of the rest of the cooldown, and the next step goes about 0.3 s past it. A
    // timer that started again from zero on loading would still be about two seconds short.
    world->Step(left - 0.3f);
    EXPECT_EQ(revived->state, Slime::kDead);
    EXPECT_FALSE(hurt->progressBar->UIbar->activeSelf());
    world->Step(0.6f);
    EXPECT_EQ(revived->state, Slime::kAlive);
    EXPECT_TRUE(revived->body->activeSelf());
}

struct WakeCase {
    const char* name;
    bool arrived;  // just came from the previous island
    int circulate;
    // The hit points given to each dormant slime before the first frame.
    float templateHp;
    bool wakes;
    friend void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }
};

class SlimeFieldWakeTest : public SlimeFieldTest, public ::testing::WithParamInterface<WakeCase> {};

// The states are set after Build and before the first frame, so the slimes find themselves dormant
// when they start. They wake if the island is a later one or has just been reached.
TEST_P(SlimeFieldWakeTest, DormantSlimesWakeOnLaterIslandsAndWholeOnArrival) {
    const WakeCase& c = GetParam();
    Build([&] {
        Make<FabManager>("FabManager")->isUp = c.arrived;
        home->circulate = c.circulate;
    });
    for (int i = 0; i < SlimeField::kSlimeCount; ++i) {
        SlimeAt(i)->state = Slime::kDormant;
        SlimeAt(i)->hp = c.templateHp;
    }
    world->StepFrames(1);
    for (int i = 0; i < SlimeField::kSlimeCount; ++i) {
        EXPECT_EQ(SlimeAt(i)->state, c.wakes ? Slime::kAlive : Slime::kDormant) << i;
        EXPECT_EQ(SlimeAt(i)->body->activeSelf(), c.wakes) << i;
    }
    // Hit points are checked only on arrival, where they begin at 0 and must become full. The
    // later island's slimes begin full, so the check would tell nothing there.
    if (c.arrived) {
        EXPECT_EQ(SlimeAt(0)->hp, Slime::kFullHp);
    }
    // Dormant slimes do not count as a crop, so the field is empty exactly when they did not wake.
    EXPECT_EQ(IslandRoster::Current().IsCropEmpty(), !c.wakes);
}

INSTANTIATE_TEST_SUITE_P(SlimeIslands, SlimeFieldWakeTest,
                         ::testing::Values(WakeCase{"FirstIslandStaysDormant", false, 0, Slime::kFullHp, false},
                                           WakeCase{"LaterIslandWakes", false, 1, Slime::kFullHp, true},
                                           WakeCase{"ArrivalWakesWhole", true, 0, 0, true}),
                         [](const auto& info) { return info.param.name; });

struct CropCase {
    const char* name;
    // Given to each slime but the first, which takes firstState.
    int everyState;
    int firstState;
    bool empty;
    friend void PrintTo(const CropCase& c, std::ostream* os) { *os << c.name; }
};

class SlimeFieldCropTest : public SlimeFieldTest, public ::testing::WithParamInterface<CropCase> {};

// No frame runs, so the answer must come from the states as they are now. One living slime is
// enough for a crop.
TEST_P(SlimeFieldCropTest, CropIsEmptyWhenNoSlimeIsAlive) {
    const CropCase& c = GetParam();
    Build();
    for (int i = 0; i < IslandRoster::kSlimes; ++i) SlimeAt(i)->state = i == 0 ? c.firstState : c.everyState;
    EXPECT_EQ(IslandRoster::Current().IsCropEmpty(), c.empty);
}

INSTANTIATE_TEST_SUITE_P(SlimeStates, SlimeFieldCropTest,
                         ::testing::Values(CropCase{"AllAlive", Slime::kAlive, Slime::kAlive, false},
                                           CropCase{"OneAliveAmongTheDead", Slime::kDead, Slime::kAlive, false},
                                           CropCase{"AllDead", Slime::kDead, Slime::kDead, true},
                                           CropCase{"DeadAndDormant", Slime::kDormant, Slime::kDead, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SlimeFieldTest, CropIsEmptyOnAnIslandWithoutAField) {
    // Builds an empty scene through the world itself, not through the fixture's Build, which would
    // add a field.
    world->Build([](engine::Scene&) {});
    EXPECT_TRUE(IslandRoster::Current().IsCropEmpty());
}

// From the miner the four slimes lie about 1.4, 2.8, 12.2 and 15 away. The two nearest are ruled
// out, one for being outside the field and one for being dead, so plain distance alone would
// choose wrongly.
TEST_F(SlimeFieldTest, MinerChasesTheNearestLiveSlimeInsideTheField) {
    Worker* miner = nullptr;
    Build([&] { miner = MakeCarrier("Miner", WorkerType::Miner, InField(Vector3(-8, 0, -5)), 4, 0.1f); });
    Slime* outside = SlimeAt(0);
    Slime* dead = SlimeAt(1);
    Slime* far = SlimeAt(2);
    Slime* farther = SlimeAt(3);
    Keep({{0, Vector3(-7, 0, -4)}, {1, Vector3(-6, 0, -3)}, {2, Vector3(2, 0, 2)}, {3, Vector3(4, 0, 4)}});
    for (Slime* slime : {outside, dead, far, farther}) slime->moveDistance = 0;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // The stop flag is set by hand before each frame from the agent's speed: a standing
            // agent counts as stopped.
            miner->isStop = miner->agent->velocity() == Vector3::zero();
            world->StepFrames(1);
        }
    };
    // The first frame runs before the flags are changed, so that the contacts made at the start do
    // not overwrite them.
    run(1);
    outside->isGround = false;
    dead->state = Slime::kDead;
    run(3);
    EXPECT_EQ(miner->slimeGathering.get(), far);
    EXPECT_LT(Vector3::Distance(miner->agent->destination(), far->transform()->position()), 0.01f);
    EXPECT_EQ(miner->agent->stoppingDistance, Worker::kChaseStoppingDistance);

    // Its target gone, the next look finds the nearest of the rest.
    far->state = Slime::kDead;
    // 240 frames leave time for the miner's next look, which need not come at once.
    run(30 * 8);
    EXPECT_EQ(miner->slimeGathering.get(), farther);

    // A full bag ends the chase: with no machine to feed it goes home.
    for (int i = 0; i < miner->bagMax; ++i) {
        // Fills the bag with pooled tokens handed straight to the miner, so no slime has to be
        // killed and the two targets stay as they were.
        GameObject* token = ObjectPoolManager::Instance()->GetObj(GainsPrefab::Template(GainsType::Gain1),
                                                                   miner->transform()->position());
        token->GetComponent<Gains>()->GenerateInWorker(miner);
    }
    run(30 * 8);
    EXPECT_NE(miner->workState, WorkState::Mining);
    EXPECT_LT(Vector3::Distance(miner->transform()->position(), miner->idlePos), 1.5f);
}

}  // namespace

namespace {

// Once a standing slime faces its heading its pose stays exactly as it is, however its field is
// turned: nothing it does makes its collider or its bar look moved.
TEST_F(SlimeFieldTest, StandingSlimeThatFacesItsHeadingLeavesItsPoseAlone) {
    // The version of the world transform is compared, and not only the pose, so any change to it
    // during the 30 frames is noticed.
    Slime* slime = StandingSlime();
    for (const float fieldYaw : {0.f, 37.f, 143.f, 251.f}) {
        for (const Vector3 heading : {Vector3(1, 0, 1), Vector3(-0.3f, 0, 1), Vector3(-1, 0, -0.7f), Vector3(0.9f, 0, -0.2f)}) {
            SCOPED_TRACE(testing::Message() << "field turned " << fieldYaw << ", heading " << heading.x << "," << heading.z);
            // Turning the field turns the slime with it as a child, so the slime has to turn again
            // to its heading in the world.
            field->transform()->set_rotation(engine::Quaternion::Euler(0, fieldYaw, 0));
            slime->dir = heading;
            // Time enough to finish the turn; only after that must the version stand still.
            world->StepFrames(150);
            const std::uint32_t version = slime->transform()->worldVersion();
            world->StepFrames(30);
            EXPECT_EQ(slime->transform()->worldVersion(), version);
            const Vector3 faces = slime->transform()->rotation() * Vector3::forward();
            // The headings are not of length one, so they are normalised before being compared
            // with the facing.
            EXPECT_LT(Vector3::Distance(faces, heading.normalized()), 1e-4f);
        }
    }
}

// Standing still is no reason to stay beyond the fence: the steps pull it back to the fence.
TEST_F(SlimeFieldTest, StandingSlimeBeyondTheFenceIsStillPulledBackIn) {
    Slime* slime = StandingSlime();
    const Vector3 centre = field->trigger->position();
    // Beyond the fence along both x and z, so each axis has to be pulled back by itself.
    slime->transform()->set_position(centre + Vector3(12, 0, 10));
    const auto offset = [&] { return slime->transform()->position() - centre; };
    world->StepFrames(5);
    EXPECT_NEAR(offset().x, SlimeField::kFenceMax.x, 1e-4f);
    EXPECT_NEAR(offset().z, SlimeField::kFenceMax.y, 1e-4f);
    // Checked again ten frames later, so that a slime pulled past the fence or drifting along it
    // would show.
    const Vector3 settled = offset();
    world->StepFrames(10);
    EXPECT_LT(Vector3::Distance(offset(), settled), 1e-5f);
}

// A slime standing still faces its heading in the world, and turns again once its rotation, its
// field's or its heading changes, however long it stood settled before.
TEST_F(SlimeFieldTest, SettledSlimeTurnsAgainWhenItsRotationOrHeadingChanges) {
    Slime* slime = StandingSlime();
    const auto facing = [&] { return slime->transform()->rotation() * Vector3::forward(); };
    const auto settle = [&] { world->StepFrames(120); };
    struct Change {
        const char* what;
        std::function<void()> apply;
        // The facing expected in the world once the slime has settled again.
        Vector3 faces;
    };
    // Each change starts from the state the one before left, so the order matters. The turned
    // field drags the slime along, and it must turn back to (1, 0, 0). The heading (0, 0, -2)
    // counts by direction only. One of length 1e-6 turns nothing, so the old facing stays, and a
    // turn by hand then stays too, until a real heading returns.
    const Change changes[] = {
        {"a heading", [&] { slime->dir = Vector3(1, 0, 0); }, Vector3(1, 0, 0)},
        {"turned by hand", [&] { slime->transform()->set_rotation(engine::Quaternion::identity()); }, Vector3(1, 0, 0)},
        {"its field turned", [&] { field->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0)); },
         Vector3(1, 0, 0)},
        {"a new heading", [&] { slime->dir = Vector3(0, 0, -2); }, Vector3(0, 0, -1)},
        {"too short a direction to head anywhere", [&] { slime->dir = Vector3(0, 0, 1e-6f); }, Vector3(0, 0, -1)},
        {"turned by hand with no heading", [&] { slime->transform()->set_rotation(engine::Quaternion::identity()); },
         Vector3(0, 0, 1)},
        {"the earlier heading again", [&] { slime->dir = Vector3(0, 0, -2); }, Vector3(0, 0, -1)},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Settling before each change as well makes sure that the slime has come to rest, which is
        // the state it must wake from.
        settle();
        const Vector3 before = facing();
        change.apply();
        settle();
        EXPECT_LT(Vector3::Distance(facing(), change.faces), 1e-4f) << "before " << before.x << "," << before.z;
    }
}

}  // namespace
