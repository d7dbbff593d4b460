// A freed traveler's figure: it closes in on the avatar and stands by near it, and once on its
// way to the office it is no longer sent there again; a traveler partner stops being the followed
// traveler when it goes and becomes that partner's figure, the first partner stays it.
#include <gtest/gtest.h>

#include "Home/DollPlayerController.h"
#include "Home/Traveler.h"
#include "Managers/BattleManager.h"
#include "Managers/HomeManager.h"
#include "Managers/PartnerManager.h"
#include "Scenes/AvatarStation.h"
#include "Scenes/PartnerFigureStations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Puts the avatar at the origin and a caged traveler 4 units away on the x axis. Tests move the
// avatar along that axis, free the traveler with Rescued, and watch followState or the managers
// that record who is being followed.
class TravelerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) {
            home = GameObject::Create("HomeManager")->AddComponent<HomeManager>();
            battle = GameObject::Create("BattleManager")->AddComponent<BattleManager>();
            partners = GameObject::Create("PartnerManager")->AddComponent<PartnerManager>();
            avatar = BuildAvatar(nullptr, Vector3::zero());
            traveler = BuildTravelerFigure(nullptr);
            traveler->transform()->set_position(Vector3(4, 0, 0));
        });
        // Set before the first frame is stepped, so the home manager already knows the avatar when
        // the traveler first updates.
        home->player = avatar;
        world.StepFrames(1);
    }
    float Gap() const { return Vector3::Distance(traveler->transform()->position(), avatar->transform()->position()); }
    // The avatar steps to `x` on the line the traveler follows it along.
    void AvatarTo(float x) { avatar->transform()->set_position(Vector3(x, 0, 0)); }

    test::World world;
    HomeManager* home = nullptr;
    BattleManager* battle = nullptr;
    PartnerManager* partners = nullptr;
    DollPlayerController* avatar = nullptr;
    Traveler* traveler = nullptr;
};

TEST_F(TravelerTest, AFreedTravelerClosesInAndStandsByUntilTheAvatarIsMoreThanItsCatchUpReachAway) {
    traveler->Rescued();
    EXPECT_EQ(battle->traveler.get(), traveler);
    world.Step(3.f);
    EXPECT_EQ(traveler->followState, Traveler::kStandingBy);
    EXPECT_LE(Gap(), Traveler::kStandByReach);
    EXPECT_GT(Gap(), Traveler::kKeptGap) << "it keeps a step away";

    // The resting place depends on where the walk ended, so the later avatar positions are
    // measured from it. If it stands at x 1.5, the avatar goes to -0.6 and then to -0.9.
    const Vector3 stood = traveler->transform()->position();
    // A gap of 2.1 is still within reach while 2.4 below is beyond it, so the two steps close in
    // on the limit from both sides.
    AvatarTo(stood.x - 2.1f);
    world.Step(1.f);
    EXPECT_EQ(traveler->transform()->position(), stood) << "within its catch-up reach it stays";
    EXPECT_EQ(traveler->followState, Traveler::kStandingBy);

    AvatarTo(stood.x - 2.4f);
    // Two frames are enough for the state to change but too few to close the gap, so kCatchingUp
    // can still be seen.
    world.StepFrames(2);
    EXPECT_EQ(traveler->followState, Traveler::kCatchingUp);
    world.Step(3.f);
    EXPECT_LE(Gap(), Traveler::kStandByReach);
    EXPECT_EQ(traveler->followState, Traveler::kStandingBy);
}

TEST_F(TravelerTest, ACagedTravelerStaysWhereItIs) {
    // The gap becomes 10, far more than the 2.4 that sets a freed traveler walking, so only the
    // missing Rescued call keeps it in place.
    AvatarTo(-6.f);
    world.Step(2.f);
    EXPECT_EQ(traveler->transform()->position(), Vector3(4, 0, 0));
}

TEST_F(TravelerTest, GoingToTheOfficeOnceAndOnlyATravelerPartnerStopsBeingTheFollowedOne) {
    struct Case {
        int index;
        bool stillFollowed;
    };
    // Both cases use the same traveler. Index 0 is the first partner, which stays the followed
    // one; index 3 is a traveler partner, which gives that place up.
    for (const Case c : {Case{0, true}, Case{3, false}}) {
        SCOPED_TRACE(c.index);
        traveler->Init(c.index);
        // The previous case leaves the step at kOnItsOwn, where GoTent does nothing, so it is put
        // back in the cage before being freed again.
        traveler->step = Traveler::kInCage;
        traveler->Rescued();
        traveler->GoTent();
        EXPECT_EQ(traveler->step, Traveler::kOnItsOwn);
        EXPECT_TRUE(traveler->agent->enabled());
        EXPECT_EQ(battle->traveler.get() == traveler, c.stillFollowed);
        // A partner's slot is its index plus 25, so index 3 must fill slot 28 with this figure,
        // while slot 25 must not hold it for index 0.
        EXPECT_EQ(partners->partnerList[static_cast<std::size_t>(c.index + 25)].get() == traveler->gameObject(), !c.stillFollowed)
            << "a traveler partner's figure from now on";
        // The first GoTent cleared this for index 3. Putting it back makes a repeated departure
        // visible, since that would clear it again.
        battle->traveler = traveler;
        traveler->GoTent();
        EXPECT_EQ(battle->traveler.get(), traveler) << "a traveler already on its way is not sent again";
    }
}

}  // namespace
