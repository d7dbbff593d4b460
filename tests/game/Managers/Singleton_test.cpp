/*
 * Checks which component a Singleton keeps when a second one of its type appears. Keeper follows
 * the default rule, where the first stays and a duplicate destroys itself; Speaker follows
 * NewestWins, where the later one takes over. Both are made through one helper, and the fixture
 * registers a Home scene that brings a copy of each. Frames are stepped after a destroy or a load
 * before the tests look at what is left.
 */
#include <gtest/gtest.h>

#include "Managers/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObjects.h"
#include "support/World.h"

using engine::GameObject;

namespace {

class Keeper : public Singleton<Keeper> {
public:
    int created = 0;
    void Awake() override {
        Singleton::Awake();
        ++created;  // runs for duplicates too
    }
};

class Speaker : public Singleton<Speaker, SingletonRule::NewestWins> {};

template <class T>
T* Make(const std::string& name, bool kept = false) {
    engine::Lifecycle::CreationScope scope;
    GameObject* o = GameObject::Create(name);
    // The object is marked as kept before the component is added, so it already outlives scene
    // loads when the singleton wakes.
    if (kept) engine::DontDestroyOnLoad(o);
    return o->AddComponent<T>();
}

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.engine().scenes().Register("Home", [](engine::Scene&) {
            Make<Keeper>("keeper copy");
            Make<Speaker>("speaker copy");
        });
        world.Build([](engine::Scene&) {});
    }
    test::World world;
};

TEST_F(SingletonTest, NothingIsMadeLazily) {
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_FALSE(Keeper::IsInitialized());
}

TEST_F(SingletonTest, TheFirstInstanceWinsAndADuplicateDestroysItself) {
    Keeper* first = Make<Keeper>("first");
    Keeper* second = Make<Keeper>("second");
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(second->created, 1) << "the duplicate's own creation work still runs";
    // Taken while the duplicate still exists; after the step the raw pointer would dangle, while
    // the Ref can still be tested.
    engine::Ref<Keeper> secondRef(second);
    world.StepFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Keeper::Instance(), first) << "destroying a duplicate leaves Instance";
    engine::Destroy(first->gameObject());
    world.StepFrames(1);
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

TEST_F(SingletonTest, KeptManagersSurviveALoadThatBringsCopies) {
    Keeper* keeper = Make<Keeper>("keeper", true);
    Speaker* speaker = Make<Speaker>("speaker", true);
    engine::Ref<Speaker> oldSpeaker(speaker);
    world.engine().scenes().LoadScene("Home");
    world.StepFrames(2);
    EXPECT_EQ(Keeper::Instance(), keeper) << "the scene's copy destroyed itself";
    ASSERT_NE(Speaker::Instance(), nullptr);
    EXPECT_EQ(Speaker::Instance()->gameObject()->name(), "speaker copy") << "audio: the newest wins";
    EXPECT_FALSE(oldSpeaker);
    // Just the speaker copy remains in Home: the keeper copy is gone, and the kept keeper lives
    // outside the active scene.
    EXPECT_EQ(world.engine().scenes().activeScene().rootCount(), 1);
}

}  // namespace
