/*
 * Copies a living object with Instantiate and checks what the copy takes over. The fixture builds
 * a prefab whose root carries a Unit and a Marker with a Bar child, instantiates it once as the
 * original, and each test changes that original before copying it. Units report themselves at
 * Awake into a vector owned by the fixture, so a test can tell what was already in place at that
 * moment from what the finished copy holds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "support/World.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// A bar under a unit; its fill is live state.
struct Bar : engine::Behaviour {
    static constexpr bool copiesLiveState = true;
    float fill = 1;
};

struct Unit;
// What a unit saw when it awoke.
struct Woken {
    const Unit* unit;
    int hp;
    const Bar* bar;
};

// A unit with plain state, references into its own tree and one to the outside.
struct Unit : engine::Behaviour {
    static constexpr bool copiesLiveState = true;
    int hp = 100;
    std::vector<int> buffs;
    Ref<Bar> bar;
    Ref<GameObject> target;  // outside the unit
    // Points at the fixture's vector; while it is null, Awake records nothing.
    std::vector<Woken>* woken = nullptr;
    void Awake() override {
        // Takes hp and bar by value at this moment, so later changes to the unit cannot hide what
        // Awake saw.
        if (woken) woken->push_back({this, hp, bar.get()});
    }
};

// Does not declare its state copyable: a copy keeps what the template gave it.
struct Marker : engine::Behaviour {
    int id = 0;
};

class LiveCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The target is created apart from the prefab, so no copy of the unit contains it.
        world.Build([&](engine::Scene&) { target = GameObject::Create("target"); });
        original = engine::Instantiate(prefab);
        unit = original->GetComponent<Unit>();
        world.StepFrames(1);
    }

    // What the copy saw when it awoke; fails the test when it did not.
    Woken WokenCopy(const GameObject& copy) {
        // The original reports into the same vector, so the entry is matched by the address of the
        // copy's own Unit.
        for (const Woken& w : woken)
            if (w.unit == copy.GetComponent<Unit>()) return w;
        // ADD_FAILURE does not end the test, so a zeroed record follows and callers can still read
        // its fields.
        ADD_FAILURE() << "the copy did not awake";
        return {};
    }

    std::vector<Woken> woken;
    // The local unit hides the fixture's member, which SetUp fills from the finished instance. The
    // vector is handed over after AddComponent returns, so a unit that awoke inside that call
    // would leave no record.
    engine::Prefab prefab{"Slime", [this](GameObject& root) {
                              auto* unit = root.AddComponent<Unit>();
                              unit->woken = &woken;
                              root.AddComponent<Marker>()->id = 1;
                              unit->bar = GameObject::Create("Bar", &root)->AddComponent<Bar>();
                          }};
    // Declared after the vector and the prefab, so it is destroyed first, while both still exist.
    test::World world;
    GameObject* target = nullptr;
    GameObject* original = nullptr;
    Unit* unit = nullptr;
};

TEST_F(LiveCopyTest, TheCopyTakesTheFieldsAsTheyAreNowBeforeItsAwake) {
    unit->hp = 37;
    unit->buffs = {4, 5};
    unit->bar->fill = 0.25f;
    original->GetComponent<Marker>()->id = 9;
    GameObject* copy = engine::Instantiate(*original);
    auto* copied = copy->GetComponent<Unit>();
    // One suffix comes from instantiating the prefab in SetUp, the second from copying that
    // instance.
    EXPECT_EQ(copy->name(), "Slime(Clone)(Clone)");
    // The template value is 100, so reading 37 here shows the fields were copied before Awake ran.
    EXPECT_EQ(WokenCopy(*copy).hp, 37);
    EXPECT_EQ(copied->buffs, (std::vector<int>{4, 5}));
    EXPECT_FLOAT_EQ(copy->Find("Bar")->GetComponent<Bar>()->fill, 0.25f);
    EXPECT_EQ(copy->GetComponent<Marker>()->id, 1) << "a class that does not copy its state keeps the template's";
    EXPECT_EQ(unit->hp, 37) << "the original is left as it was";
}

TEST_F(LiveCopyTest, ReferencesIntoTheOriginalPointIntoTheCopyAndOthersStay) {
    unit->target = target;
    GameObject* copy = engine::Instantiate(*original);
    auto* copied = copy->GetComponent<Unit>();
    Bar* ownBar = copy->Find("Bar")->GetComponent<Bar>();
    EXPECT_EQ(copied->bar.get(), ownBar);
    EXPECT_EQ(WokenCopy(*copy).bar, ownBar);
    EXPECT_EQ(copied->target.get(), target);
    // Redirecting the copy's reference must leave the original's own one alone.
    EXPECT_EQ(unit->bar.get(), original->Find("Bar")->GetComponent<Bar>());
    Ref<Bar> later = unit->bar;
    EXPECT_EQ(later.get(), unit->bar.get()) << "outside a copy references copy as they are";
}

TEST_F(LiveCopyTest, TheCopyTakesPoseTagLayerAndSwitches) {
    original->transform()->set_localPosition(Vector3(1, 2, 3));
    original->transform()->set_localScale(Vector3(2, 2, 2));
    original->set_tag("Enemy");
    original->set_layer(8);
    original->Find("Bar")->transform()->set_localPosition(Vector3(0, 4, 0));
    original->Find("Bar")->SetActive(false);
    unit->set_enabled(false);
    GameObject* copy = engine::Instantiate(*original);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->layer(), 8);
    EXPECT_EQ(copy->Find("Bar")->transform()->localPosition(), Vector3(0, 4, 0));
    EXPECT_FALSE(copy->Find("Bar")->activeSelf());
    EXPECT_FALSE(copy->GetComponent<Unit>()->enabled());
    // The copy's root is active, so this is false because of the component's own switch.
    EXPECT_FALSE(copy->GetComponent<Unit>()->isActiveAndEnabled());
}

TEST_F(LiveCopyTest, AnInactiveOriginalGivesAnInactiveCopyThatHasNotAwoken) {
    unit->hp = 12;
    original->SetActive(false);
    // Drops the original's entry from SetUp; otherwise the check for an empty vector would fail
    // whatever the copy did.
    woken.clear();
    GameObject* copy = engine::Instantiate(*original);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(woken.empty());
    // Activation triggers the delayed Awake, which must still see the copied 12 and not the
    // template's 100.
    copy->SetActive(true);
    EXPECT_EQ(WokenCopy(*copy).hp, 12);
}

TEST_F(LiveCopyTest, ChildrenAddedAfterTheBuildAreNotCopied) {
    // Extra hangs on this instance only; the prefab's builder knows just Bar, whose state is still
    // copied.
    GameObject::Create("Extra", original);
    unit->bar->fill = 0.5f;
    GameObject* copy = engine::Instantiate(*original);
    EXPECT_EQ(copy->Find("Extra"), nullptr);
    EXPECT_FLOAT_EQ(copy->Find("Bar")->GetComponent<Bar>()->fill, 0.5f);
}

}  // namespace
