/*
 * Steps a physics world and compares the callbacks it makes with the exact ones expected, for
 * triggers first and for solid collisions at the end. The tests build a small scene with the
 * fixture's helpers, change it between steps, and read what the next StepLog returns, where an
 * entry gives listener, event and other object. The order of the entries is mostly part of the
 * expectation, so a change in dispatch order fails these tests even when the right events are
 * sent. Two parameterised groups run one body over several cases: the ways an object can leave a
 * trigger, and the kinds of visitor that make a trigger report.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/SceneObjects.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/PhysicsTestSupport.h"

using engine::GameObject;
using physics_test::Log;
using physics_test::Vector3;

namespace {

class TriggerTest : public physics_test::PhysicsFixture {
protected:
    // Gives access to the contact count, which tells a contact that was dropped from one that is
    // still held but silent; the log alone can't.
    engine::PhysicsWorld& physics() { return world.engine().Service<engine::PhysicsWorld>(); }
};

// The step index sets the position: x = -2 + step, so the bullet stands at -2, -1, 0, 1, 2 and 3.
// It touches the zone at -1, 0 and 1, which gives one Enter and two Stays; the step that enters
// sends no Stay as well, and the step at x = 3 shows that Exit isn't repeated.
TEST_F(TriggerTest, ABodyPassingThroughGetsEnterThenStayEveryStepThenOneExit) {
    Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(-3, 0, 0));
    const std::vector<Log> expected = {
        {},  // x = -2: still outside
        {"zone:Enter:bullet", "bullet:Enter:zone"},
        {"zone:Stay:bullet", "bullet:Stay:zone"},
        {"zone:Stay:bullet", "bullet:Stay:zone"},
        {"zone:Exit:bullet", "bullet:Exit:zone"},  // x = 2: out again
        {},
    };
    for (std::size_t step = 0; step < expected.size(); ++step) {
        // The move is asked for before the step, and that same step already judges contacts at the
        // new place: step 1 moves to x = -1 and logs Enter at once.
        bullet->MovePosition(Vector3(-2.f + static_cast<float>(step), 0, 0));
        EXPECT_EQ(StepLog(), expected[step]) << "step " << step;
    }
}

// The log holds names alone, so this test looks at the pointers handed over. Comparing with
// one-element vectors also requires that each hook runs exactly once in the step.
TEST_F(TriggerTest, EachSideIsGivenTheOtherCollider) {
    engine::BoxCollider* zone = Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(0, 0, 0));
    std::vector<engine::Collider*> seenByZone, seenByBullet;
    zone->GetComponent<physics_test::ContactRecorder>()->onEnter = [&](engine::Collider* c) { seenByZone.push_back(c); };
    bullet->GetComponent<physics_test::ContactRecorder>()->onEnter = [&](engine::Collider* c) { seenByBullet.push_back(c); };
    Step();
    EXPECT_EQ(seenByZone, (std::vector<engine::Collider*>{bullet->GetComponent<engine::SphereCollider>()}));
    EXPECT_EQ(seenByBullet, (std::vector<engine::Collider*>{zone}));
}

// Two rules set the order. Pairs that begin in the same step go by registration, so m1 comes
// before m3 although m3 was moved first. Pairs that began in an earlier step go before later ones,
// whatever their registration.
TEST_F(TriggerTest, EventsFollowTheOrderPairsFirstTouched) {
    Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* m1 = Mover("m1", Vector3(10, 0, 0));
    engine::Rigidbody* m2 = Mover("m2", Vector3(20, 0, 0));
    engine::Rigidbody* m3 = Mover("m3", Vector3(30, 0, 0));
    // Placed in reverse: same-step enters still go by registration.
    m3->MovePosition(Vector3(0, 0, 0));
    m1->MovePosition(Vector3(0, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:m1", "m1:Enter:zone", "zone:Enter:m3", "m3:Enter:zone"}));
    // m2 was registered before m3 but touches a step later, so its pair goes to the end and stays
    // there in the next step's stays.
    m2->MovePosition(Vector3(0, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Stay:m1", "m1:Stay:zone", "zone:Stay:m3", "m3:Stay:zone", "zone:Enter:m2",
                              "m2:Enter:zone"}));
    // The Exit is sent from m1's old place in the order, ahead of the stays, and isn't gathered at
    // the end of the step. The remaining pairs keep their order.
    m1->MovePosition(Vector3(10, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:m1", "m1:Exit:zone", "zone:Stay:m3", "m3:Stay:zone", "zone:Stay:m2",
                              "m2:Stay:zone"}));
}

// The bullet is switched off before the first step, so the zone has never met it. Activating it
// must not send anything by itself: the Enter is found and sent by the following step.
TEST_F(TriggerTest, AnObjectActivatedInsideATriggerEntersOnTheNextStep) {
    Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(0, 0, 0));
    bullet->gameObject()->SetActive(false);
    EXPECT_EQ(StepLog(), Log{});
    log.clear();
    bullet->gameObject()->SetActive(true);
    EXPECT_EQ(log, Log{}) << "nothing before the step";
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
}

// Here the transform is written directly, without MovePosition. The step has to notice the new
// position itself; the first Step, taken with the bullet at x = 10, makes sure there is an earlier
// position that could wrongly be kept.
TEST_F(TriggerTest, AnObjectPlacedInsideByItsTransformEntersOnTheNextStep) {
    Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(10, 0, 0));
    Step();
    bullet->transform()->set_position(Vector3(0.5f, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
}

enum class Leave { Deactivate, DisableCollider, Destroy };
struct LeaveCase {
    const char* name;
    Leave how;
    bool zoneLeaves;  // otherwise the bullet does

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

// Adds the parameter through WithParamInterface, since the fixture already brings in the
// GoogleTest base class and TestWithParam would bring in a second one.
class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

// Being switched off or destroyed is not the same as moving out: neither side gets an Exit, and
// the contact is forgotten. Once the leaver is back, the pair counts as new and sends Enter to
// both sides, not Stay.
TEST_P(TriggerLeaveTest, LeavingDropsTheContactWithoutExitAndComingBackEntersAgain) {
    const LeaveCase& c = GetParam();
    engine::BoxCollider* zone = Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(0, 0, 0));
    Step();
    GameObject* leaver = c.zoneLeaves ? zone->gameObject() : bullet->gameObject();
    // Asked for by the base type, so the same line finds the zone's box or the bullet's sphere,
    // depending on which side leaves.
    auto* collider = leaver->GetComponent<engine::Collider>();
    switch (c.how) {
        case Leave::Deactivate: leaver->SetActive(false); break;
        case Leave::DisableCollider: collider->set_enabled(false); break;
        case Leave::Destroy:
            engine::Destroy(leaver);
            Step();  // it goes at the end of that frame
            break;
    }
    EXPECT_EQ(StepLog(), Log{}) << "no exit on either side";
    EXPECT_EQ(StepLog(), Log{});
    // Silence could also mean a contact kept but not reported; a count of zero shows that the pair
    // is really gone.
    EXPECT_EQ(physics().contactCount(), 0u);
    // After a destroy, both leaver and collider point at objects that no longer exist, so the
    // return part must not run for those cases.
    if (c.how == Leave::Destroy) return;
    if (c.how == Leave::Deactivate) leaver->SetActive(true);
    else collider->set_enabled(true);
    Log entered = StepLog();
    // The size rules out a stray Stay or Exit beside the enters. The two entries are searched for
    // one by one, which leaves open which side is told first after a return.
    EXPECT_EQ(entered.size(), 2u);
    EXPECT_NE(std::find(entered.begin(), entered.end(), "zone:Enter:bullet"), entered.end());
    EXPECT_NE(std::find(entered.begin(), entered.end(), "bullet:Enter:zone"), entered.end());
}

// A suite of its own, so that it can be given a shorter list of cases than the one it derives
// from.
class TriggerRejoinTest : public TriggerLeaveTest {};

// No step runs between going and coming back, so the pair overlaps at both steps around it. A
// world that only compared overlaps from step to step would report Stay; the leave itself has to
// end the old contact.
TEST_P(TriggerRejoinTest, LeavingAndComingBackBetweenStepsIsAFreshEnter) {
    const LeaveCase& c = GetParam();
    engine::BoxCollider* zone = Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(0, 0, 0));
    Step();
    GameObject* leaver = c.zoneLeaves ? zone->gameObject() : bullet->gameObject();
    auto* collider = leaver->GetComponent<engine::Collider>();
    if (c.how == Leave::Deactivate) {
        leaver->SetActive(false);
        // Must follow directly, with no Step between the two calls, or this would test the same
        // thing as TriggerLeaveTest.
        leaver->SetActive(true);
    } else {
        // This branch takes whatever isn't Deactivate as disabling the collider, which is why
        // ComingBackCases has to keep Destroy out of the list.
        collider->set_enabled(false);
        collider->set_enabled(true);
    }
    Log entered = StepLog();
    EXPECT_EQ(entered.size(), 2u);
    EXPECT_NE(std::find(entered.begin(), entered.end(), "zone:Enter:bullet"), entered.end());
}

// Three ways of leaving, each for both sides. The names become part of the test names, so they
// must be unique and made of letters, digits or underscores.
const LeaveCase kLeaveCases[] = {
    {"BulletDeactivated", Leave::Deactivate, false},  {"BulletColliderDisabled", Leave::DisableCollider, false},
    {"BulletDestroyed", Leave::Destroy, false},       {"ZoneDeactivated", Leave::Deactivate, true},
    {"ZoneColliderDisabled", Leave::DisableCollider, true}, {"ZoneDestroyed", Leave::Destroy, true},
};

std::vector<LeaveCase> ComingBackCases() {
    std::vector<LeaveCase> cases;
    for (const LeaveCase& c : kLeaveCases)
        if (c.how != Leave::Destroy) cases.push_back(c);
    return cases;
}

// Generic because GoogleTest passes it a TestParamInfo of the case type; both suites below share
// it.
auto LeaveCaseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest, ::testing::ValuesIn(kLeaveCases), LeaveCaseName);
INSTANTIATE_TEST_SUITE_P(Ways, TriggerRejoinTest, ::testing::ValuesIn(ComingBackCases()), LeaveCaseName);

enum class Visitor { PlainCollider, PlainTrigger, KinematicBody, DynamicBody, BodyOnParent, Controller };
struct BodyRuleCase {
    const char* name;
    Visitor visitor;
    bool reports;

    friend void PrintTo(const BodyRuleCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerBodyRuleTest : public TriggerTest, public ::testing::WithParamInterface<BodyRuleCase> {};

// The zone has no body, so whether anything is reported depends on the visitor alone. Its recorder
// is added in all cases, and a case that shouldn't report expects an empty log, so silence is
// checked too.
TEST_P(TriggerBodyRuleTest, OnlyABodyOnOneSideMakesATriggerReport) {
    const BodyRuleCase& c = GetParam();
    Zone("zone", Vector3(0, 0, 0));
    GameObject* visitor = Spawn("visitor", Vector3(0, 0, 0));
    Record(visitor);
    switch (c.visitor) {
        case Visitor::PlainCollider: visitor->AddComponent<engine::SphereCollider>(); break;
        // Two triggers without a body stay silent; being a trigger doesn't stand in for having a
        // body.
        case Visitor::PlainTrigger: visitor->AddComponent<engine::SphereCollider>()->isTrigger = true; break;
        case Visitor::KinematicBody:
            visitor->AddComponent<engine::SphereCollider>();
            visitor->AddComponent<engine::Rigidbody>()->isKinematic = true;
            break;
        case Visitor::DynamicBody:
            visitor->AddComponent<engine::SphereCollider>();
            visitor->AddComponent<engine::Rigidbody>();
            break;
        // The body sits on the parent and the collider on the child. The root gets no recorder, so
        // the expected two entries are the same as for a body on the visitor itself. The braces
        // are needed because root is initialised here and the later case label would otherwise
        // jump past it.
        case Visitor::BodyOnParent: {
            GameObject* root = Spawn("root", Vector3(0, 0, 0));
            root->AddComponent<engine::Rigidbody>()->isKinematic = true;
            visitor->SetParent(root);
            visitor->AddComponent<engine::SphereCollider>();
            break;
        }
        // Neither a separate collider nor a Rigidbody is added: the controller serves both as the
        // shape that touches and as the body that makes the trigger report.
        case Visitor::Controller: visitor->AddComponent<engine::CharacterController>(); break;
    }
    Log expected;
    if (c.reports) expected = {"zone:Enter:visitor", "visitor:Enter:zone"};
    EXPECT_EQ(StepLog(), expected);
}

INSTANTIATE_TEST_SUITE_P(Visitors, TriggerBodyRuleTest,
                         ::testing::Values(BodyRuleCase{"PlainCollider", Visitor::PlainCollider, false},
                                           BodyRuleCase{"PlainTrigger", Visitor::PlainTrigger, false},
                                           BodyRuleCase{"KinematicBody", Visitor::KinematicBody, true},
                                           BodyRuleCase{"DynamicBody", Visitor::DynamicBody, true},
                                           BodyRuleCase{"BodyOnParent", Visitor::BodyOnParent, true},
                                           BodyRuleCase{"Controller", Visitor::Controller, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing moves in this test; only the body comes and goes. Adding it turns an overlap that was
// there all along into an Enter. Removing it sends an Exit, unlike removing the collider, because
// both colliders remain and the pair merely stops qualifying.
TEST_F(TriggerTest, ABodyAddedLaterMakesAPlainColliderReport) {
    Zone("zone", Vector3(0, 0, 0));
    GameObject* rock = Spawn("rock", Vector3(0, 0, 0));
    rock->AddComponent<engine::SphereCollider>();
    Record(rock);
    EXPECT_EQ(StepLog(), Log{});
    auto* body = rock->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:rock", "rock:Enter:zone"}));
    engine::Destroy(body);
    Step();  // the body goes at the end of that frame
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:rock", "rock:Exit:zone"})) << "the collider itself stays in the world";
}

// The collider's own object and the zone hear nothing: stays go to the body's object, while the
// collider is part of that body.
TEST_F(TriggerTest, AStayReachesTheBodysObjectWhenOnlyItHearsIt) {
    Spawn("zone", Vector3(0, 0, 0))->AddComponent<engine::BoxCollider>()->isTrigger = true;
    GameObject* listener = Spawn("listener", Vector3(0, 0, 0));
    listener->AddComponent<engine::Rigidbody>()->isKinematic = true;
    Record(listener);
    GameObject* quiet = Spawn("quiet", Vector3(0, 0, 0));
    quiet->AddComponent<engine::Rigidbody>()->isKinematic = true;
    GameObject* part = Spawn("part", Vector3(0, 0, 0), listener);
    part->AddComponent<engine::SphereCollider>();
    EXPECT_EQ(StepLog(), Log{"listener:Enter:zone"});
    EXPECT_EQ(StepLog(), Log{"listener:Stay:zone"});
    // Changing the parent changes who is told, not whether the two touch, so the listener gets no
    // Exit here.
    part->transform()->SetParent(quiet->transform());
    EXPECT_EQ(StepLog(), Log{}) << "still touching, now part of a body no one listens on";
    part->transform()->SetParent(listener->transform());
    // A Stay and not an Enter: the contact went on through the step in which nobody heard it.
    EXPECT_EQ(StepLog(), Log{"listener:Stay:zone"});
}

// The cargo overlaps the zone from the start but has no body, so the first step is silent. The
// ship stands 5 away, so the Enter also depends on the cargo keeping its place in the world when
// it gets its new parent.
TEST_F(TriggerTest, AColliderMovedUnderABodyCountsAsPartOfIt) {
    Zone("zone", Vector3(0, 0, 0));
    GameObject* cargo = Spawn("cargo", Vector3(0, 0, 0));
    cargo->AddComponent<engine::SphereCollider>();
    Record(cargo);
    GameObject* ship = Spawn("ship", Vector3(5, 0, 0));
    ship->AddComponent<engine::Rigidbody>()->isKinematic = true;
    EXPECT_EQ(StepLog(), Log{});
    cargo->SetParent(ship);
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:cargo", "cargo:Enter:zone"}));
}

// With the controller's own capsule moved 10 up, only the sphere can touch the zone. The Enter and
// the Exit therefore come from the sphere gaining and losing its standing as part of a body when
// the controller is added and disabled.
TEST_F(TriggerTest, CollidersOnAControllersObjectCountAsBodiesWhileItIsOn) {
    Zone("zone", Vector3(0, 0, 0));
    GameObject* monster = Spawn("monster", Vector3(0, 0, 0));
    monster->AddComponent<engine::SphereCollider>();
    Record(monster);
    EXPECT_EQ(StepLog(), Log{});
    auto* cc = monster->AddComponent<engine::CharacterController>();
    cc->center = Vector3(0, 10, 0);  // its own capsule well above the zone
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:monster", "monster:Enter:zone"}));
    cc->set_enabled(false);
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:monster", "monster:Exit:zone"}));
}

// One touch, three calls: the zone, then the collider's own object, then the object holding the
// body. The zone is told of the hull and not of the ship, and is told once.
TEST_F(TriggerTest, TheBodysObjectHearsWhatItsChildColliderTouches) {
    Zone("zone", Vector3(0, 0, 0));
    GameObject* root = Spawn("ship", Vector3(0, 0, 0));
    root->AddComponent<engine::Rigidbody>()->isKinematic = true;
    Record(root);
    GameObject* hull = Spawn("hull", Vector3(0, 0, 0), root);
    hull->AddComponent<engine::SphereCollider>();
    Record(hull);
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:hull", "hull:Enter:zone", "ship:Enter:zone"}));
}

// The sphere of radius 3 is a trigger around the controller on the same object, and a controller
// counts as a body, so the pair would report if the two were on different objects.
TEST_F(TriggerTest, CollidersOfOneObjectNeverMeet) {
    GameObject* monster = Spawn("monster", Vector3(0, 0, 0));
    Record(monster);
    monster->AddComponent<engine::CharacterController>();
    auto* sense = monster->AddComponent<engine::SphereCollider>();
    sense->isTrigger = true;
    sense->radius = 3;
    EXPECT_EQ(StepLog(), Log{});
}

TEST_F(TriggerTest, ACallbackThatDestroysTheOtherObjectEndsItsContactsWithoutExit) {
    Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(0, 0, 0));
    // Makes the bullet a trigger so that it reports the monster as well; three pairs then begin in
    // the same step.
    bullet->GetComponent<engine::Collider>()->isTrigger = true;
    GameObject* monster = Spawn("monster", Vector3(0.2f, 0, 0));
    monster->AddComponent<engine::CharacterController>();
    Record(monster);
    // A raw pointer would stay non-null after the destruction; the Ref turns false, which is what
    // the check after the step relies on.
    engine::Ref<GameObject> monsterRef(monster);
    bullet->GetComponent<physics_test::ContactRecorder>()->onEnter = [&](engine::Collider* other) {
        if (other->gameObject() == monster) engine::Destroy(monster);
    };
    // Destruction waits for the end of the frame: this step's events still reach the monster.
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone", "zone:Enter:monster", "monster:Enter:zone",
                              "bullet:Enter:monster", "monster:Enter:bullet"}));
    EXPECT_FALSE(monsterRef);
    EXPECT_EQ(StepLog(), (Log{"zone:Stay:bullet", "bullet:Stay:zone"}));
}

// The first listener switches the bullet off while its Enter is still being handed out. That cuts
// off the second recorder on the same zone, the bullet's own callback and the whole pair with the
// second zone, so a single entry is left.
TEST_F(TriggerTest, ACallbackThatDeactivatesAnObjectSkipsItsRemainingEventsOfTheStep) {
    engine::BoxCollider* first = Zone("first", Vector3(0, 0, 0));
    Record(first->gameObject());  // a second listener on the same object, after the one that acts
    Zone("second", Vector3(0, 0, 0));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(0, 0, 0));
    first->GetComponent<physics_test::ContactRecorder>()->onEnter = [&](engine::Collider* other) {
        other->gameObject()->SetActive(false);
    };
    EXPECT_EQ(StepLog(), (Log{"first:Enter:bullet"}));
    EXPECT_EQ(StepLog(), Log{});
    bullet->gameObject()->SetActive(true);
    // The hook has to go before the next step, or it would switch the bullet off again. With it
    // gone, both recorders on the first zone write their line, which is why that entry appears
    // twice.
    first->GetComponent<physics_test::ContactRecorder>()->onEnter = nullptr;
    EXPECT_EQ(StepLog(), (Log{"first:Enter:bullet", "first:Enter:bullet", "bullet:Enter:first", "second:Enter:bullet",
                              "bullet:Enter:second"}));
}

TEST_F(TriggerTest, ObjectsCreatedByACallbackInsideTheTriggerEnterOnTheNextStep) {
    engine::BoxCollider* zone = Zone("zone", Vector3(0, 0, 0));
    Mover("bullet", Vector3(0, 0, 0));
    constexpr int kSpawned = 40;  // enough to make the world grow its tables mid-dispatch
    zone->GetComponent<physics_test::ContactRecorder>()->onEnter = [&](engine::Collider* other) {
        // The hook also runs in the next step for each spawned body that enters; without this test
        // each of those would create another 40.
        if (other->name() != "bullet") return;
        for (int i = 0; i < kSpawned; ++i) Mover("spawn", Vector3(0.5f, 0, 0));
    };
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
    Log next = StepLog();
    // Counts are compared instead of the whole log, so the order among the spawned bodies, which
    // share one name, doesn't matter. The bullet's contact must come through the growth as a
    // single Stay.
    EXPECT_EQ(std::count(next.begin(), next.end(), "zone:Enter:spawn"), kSpawned);
    EXPECT_EQ(std::count(next.begin(), next.end(), "zone:Stay:bullet"), 1);
}

// The counterpart of the PlainTrigger case above: the same kind of pair reports once one side has
// a body.
TEST_F(TriggerTest, TwoTriggersMeetWhenOneIsABody) {
    Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(0, 0, 0));
    bullet->GetComponent<engine::Collider>()->isTrigger = true;
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
}

// Disabling the recorder doesn't silence it, whereas deactivating its whole object does, as the
// tests above show.
TEST_F(TriggerTest, CallbacksReachDisabledBehaviours) {
    Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(0, 0, 0));
    bullet->GetComponent<physics_test::ContactRecorder>()->set_enabled(false);
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
}

// Hears only the enter; its own name in the log tells it from the recorder beside it.
class EnterOnly : public engine::Behaviour {
public:
    // To be set before the first step in which the object may enter a trigger, since the callback
    // writes through it without a check.
    Log* log = nullptr;
    void OnTriggerEnter(engine::Collider* other) override { log->push_back("enterOnly:Enter:" + other->name()); }
};

// Overrides nothing itself: the recorder's callbacks are still its own.
class DerivedRecorder : public physics_test::ContactRecorder {};

// Asks the components directly which callbacks they override and runs no step, so the log pointers
// can stay unset here. The derived class shows that an override inherited from a base counts, and
// the collider that a class without overrides has no marks.
TEST(TriggerCallbackBits, AClassIsMarkedForTheTriggerCallbacksItOrItsBasesOverride) {
    test::World world;
    GameObject* o = GameObject::Create("o");
    using C = engine::Component;
    const struct {
        const char* what;
        engine::Component* component;
        bool enter, stay, exit;
    } cases[] = {
        {"recorder", o->AddComponent<physics_test::ContactRecorder>(), true, true, true},
        {"enter only", o->AddComponent<EnterOnly>(), true, false, false},
        {"derived", o->AddComponent<DerivedRecorder>(), true, true, true},
        {"collider", o->AddComponent<engine::SphereCollider>(), false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.component->Overrides(C::kTriggerEnter), c.enter) << c.what;
        EXPECT_EQ(c.component->Overrides(C::kTriggerStay), c.stay) << c.what;
        EXPECT_EQ(c.component->Overrides(C::kTriggerExit), c.exit) << c.what;
    }
}

// The bullet carries three listeners in the order they were added: its recorder, EnterOnly and
// DerivedRecorder. The derived one also logs under the object's name, so bullet appears twice;
// EnterOnly drops out for Stay and Exit without disturbing the order of the others.
TEST_F(TriggerTest, EachCallbackGoesOnlyToTheComponentsThatHearItInTheirOrder) {
    Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(0, 0, 0));
    bullet->gameObject()->AddComponent<EnterOnly>()->log = &log;
    bullet->gameObject()->AddComponent<DerivedRecorder>()->log = &log;
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone", "enterOnly:Enter:zone", "bullet:Enter:zone"}));
    EXPECT_EQ(StepLog(), (Log{"zone:Stay:bullet", "bullet:Stay:zone", "bullet:Stay:zone"}));
    bullet->MovePosition(Vector3(10, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:bullet", "bullet:Exit:zone", "bullet:Exit:zone"}));
}

// Its first stay gives the target a recorder: the target hears the stays that follow in the step.
class GivesARecorderOnStay : public engine::Behaviour {
public:
    // Also serves as the once-only switch: it is cleared after the first stay, so later stays
    // don't add further recorders.
    GameObject* target = nullptr;
    Log* log = nullptr;
    void OnTriggerStay(engine::Collider*) override {
        if (!target) return;
        // The log is set in the same statement, before the new recorder can receive the next event
        // of this step.
        target->AddComponent<physics_test::ContactRecorder>()->log = log;
        target = nullptr;
    }
};

// Two pairs 20 apart, so they never mix. The second pair has no listener at all and touches
// silently from the first step on. When a recorder arrives during the third step, the pair is
// already in its stay phase, so the first thing heard is a Stay and not a late Enter.
TEST_F(TriggerTest, AStayNoOneHearsIsSkippedUntilACallbackEarlierInTheStepGivesItAListener) {
    GameObject* zone = Spawn("zone", Vector3(0, 0, 0));
    zone->AddComponent<engine::BoxCollider>()->isTrigger = true;
    engine::Rigidbody* first = Mover("first", Vector3(0, 0, 0));
    GameObject* quiet = Spawn("quiet", Vector3(20, 0, 0));
    quiet->AddComponent<engine::BoxCollider>()->isTrigger = true;
    GameObject* second = Spawn("second", Vector3(20, 0, 0));
    second->AddComponent<engine::SphereCollider>();
    second->AddComponent<engine::Rigidbody>()->isKinematic = true;
    EXPECT_EQ(StepLog(), Log{"first:Enter:zone"});
    EXPECT_EQ(StepLog(), Log{"first:Stay:zone"});
    auto* giver = first->gameObject()->AddComponent<GivesARecorderOnStay>();
    giver->target = second;
    giver->log = &log;
    // The first pair touched first, so its stay, which gives the second body its recorder, comes
    // before the second pair's.
    EXPECT_EQ(StepLog(), (Log{"first:Stay:zone", "second:Stay:quiet"}));
    // The giver has no target left by now, so the single line from second shows that no further
    // recorder was added.
    EXPECT_EQ(StepLog(), (Log{"first:Stay:zone", "second:Stay:quiet"}));
}

// ---- collision callbacks ----

class PhysicsCollisionTest : public physics_test::PhysicsFixture {};

// Unlike a trigger, a solid contact reports only its start and its end. The recorded collision
// describes the other side: the crate sees the wall's box and a null rigidbody, as the wall has
// none, while the wall sees the crate's body.
TEST_F(PhysicsCollisionTest, ADynamicBodyTouchingASolidColliderGetsEnterAndExitOnBothSides) {
    GameObject* wall = Spawn("wall", Vector3(0, 0, 0));
    auto* wallBox = wall->AddComponent<engine::BoxCollider>();
    auto* wallLog = Record(wall);
    GameObject* crate = Spawn("crate", Vector3(5, 0, 0));
    crate->AddComponent<engine::BoxCollider>();
    auto* body = crate->AddComponent<engine::Rigidbody>();
    auto* crateLog = Record(crate);
    EXPECT_EQ(StepLog(), Log{});
    body->MovePosition(Vector3(0.8f, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"wall:CollisionEnter:crate", "crate:CollisionEnter:wall"}));
    // ASSERT and not EXPECT, because the lines after it index the first element and must not run
    // on an empty list.
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    EXPECT_EQ(crateLog->collisions[0].collider, wallBox);
    EXPECT_EQ(crateLog->collisions[0].rigidbody, nullptr);
    ASSERT_EQ(wallLog->collisions.size(), 1u);
    EXPECT_EQ(wallLog->collisions[0].rigidbody, body);
    EXPECT_EQ(StepLog(), Log{}) << "no per-step collision callback";
    body->MovePosition(Vector3(5, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"wall:CollisionExit:crate", "crate:CollisionExit:wall"}));
}

// All three shapes stand within half a unit of the wall's centre, so the silence doesn't come from
// distance. The walker has a Rigidbody that isn't set kinematic, yet its controller still sends no
// collision callbacks.
TEST_F(PhysicsCollisionTest, KinematicBodiesAndControllersDoNotCollide) {
    GameObject* wall = Spawn("wall", Vector3(0, 0, 0));
    wall->AddComponent<engine::BoxCollider>();
    Record(wall);
    GameObject* crate = Spawn("crate", Vector3(0.5f, 0, 0));
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<engine::Rigidbody>()->isKinematic = true;
    Record(crate);
    GameObject* walker = Spawn("walker", Vector3(-0.5f, 0, 0));
    walker->AddComponent<engine::CharacterController>();
    walker->AddComponent<engine::Rigidbody>();
    Record(walker);
    EXPECT_EQ(StepLog(), Log{});
}

}  // namespace
