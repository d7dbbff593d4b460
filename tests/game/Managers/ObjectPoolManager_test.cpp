/*
 * Drives the object pool by handing objects back through RecycleObj and asking for them through
 * GetObj, then checks the identity, parent, placement and active state of what comes out. Idle
 * objects are found by a key cut from their name, and the first object returned under an unknown
 * key also becomes the template that later copies are made from. The fixture's prefabs carry
 * components that record what the pool did to them. A test that uses the pool or the scene objects
 * must call Build first, because those pointers are null until then.
 */
#include "Managers/ObjectPoolManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Battle/Elf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/World.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Prefab;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

// Counts how often its object's enable logic runs.
class Counter : public engine::Behaviour {
public:
    // Counts the enable at creation too, so an active copy fresh from Instantiate reads 1 and the
    // same object recycled and handed out again reads 2.
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// What a badge counts while in use; a live copy takes it along.
class Tally : public engine::Behaviour {
public:
    static constexpr bool copiesLiveState = true;
    int count = 0;
};

// At 30 particles a second with a lifetime of 5, one simulated second leaves roughly 30 alive and
// none expired, which is enough to tell a running effect from a cleared one.
void AddSparks(GameObject& root) {
    auto* sparks = root.AddComponent<ParticleSystem>();
    sparks->emission.rateOverTime = 30;
    sparks->main.startLifetime = 5;
}

class ObjectPoolManagerTest : public ::testing::Test {
protected:
    // The lists and the canvas are set inside the scene callback because the stock is expected to
    // be there as soon as Build returns. With both lists empty no key is known until something is
    // recycled.
    void Build(std::vector<const Prefab*> prefabs = {}, std::vector<const Prefab*> limitPrefabs = {}) {
        world.Build([&](engine::Scene&) {
            left = GameObject::Create("Left");
            left->transform()->set_position(Vector3(1, 2, 3));
            right = GameObject::Create("Right");
            right->transform()->set_position(Vector3(-4, 0, 8));
            // The turn and the position differ from left's, so a hand-out that kept the old
            // parent's placement or rotation would show in the checks.
            right->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            pool = GameObject::Create("Pool")->AddComponent<ObjectPoolManager>();
            pool->prefabs = prefabs;
            pool->limitPrefabs = limitPrefabs;
            pool->canvas = canvas->transform();
        });
    }

    // A copy in use, as a caller that made it itself would hold it.
    GameObject* InUse(const Prefab& prefab, GameObject* parent) { return engine::Instantiate(prefab, parent); }

    // Needs an object with a Counter, which means one made from coin or elf; the other prefabs
    // have none to read.
    static int Enables(GameObject* obj) { return obj->GetComponent<Counter>()->enables; }
    static int Disables(GameObject* obj) { return obj->GetComponent<Counter>()->disables; }

    Prefab coin{"Coin", [](GameObject& root) { root.AddComponent<Counter>(); }};
    Prefab spark{"Spark", AddSparks};
    // A RectTransform on the root is what sends its stocked copies beneath the canvas instead of
    // beneath the pool.
    Prefab panel{"Panel", [](GameObject& root) { root.AddComponent<engine::RectTransform>(); }};
    Prefab hidden{"Hidden", [](GameObject& root) { root.SetActive(false); }};
    // Holds state in a component field and in a child object, so a test can see whether a copy
    // follows the template below its root as well.
    Prefab badge{"Badge", [](GameObject& root) {
                     root.AddComponent<Tally>();
                     GameObject::Create("Glow", &root);
                 }};
    // Its pool key is Fairy, from the prefab's name, while the Elf component is what changes how
    // it is handed out. Counter and the particle system show separately whether the object was
    // restarted and whether its effect was.
    Prefab elf{"Fairy", [](GameObject& root) {
                   root.AddComponent<Elf>();
                   root.AddComponent<Counter>();
                   AddSparks(root);
               }};

    // The scene's objects live in this world, so a raw pointer below is good only until its object
    // is destroyed.
    test::World world;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    GameObject* canvas = nullptr;
    ObjectPoolManager* pool = nullptr;
};

// The key is whatever stands before the first opening parenthesis, with nothing trimmed. "Coin
// (1)" therefore keeps its trailing space and is a different key from "Coin", and a name that
// starts with the parenthesis gives an empty key.
TEST_F(ObjectPoolManagerTest, PoolKeysEndAtTheFirstParenthesis) {
    struct Case {
        const char* name;
        const char* key;
    };
    const Case cases[] = {
        {"Coin(Clone)", "Coin"}, {"Coin", "Coin"}, {"Coin(Clone)(Clone)", "Coin"}, {"Coin (1)", "Coin "}, {"(Clone)", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ObjectPoolManager::PoolKey(c.name), c.key) << c.name;
}

TEST_F(ObjectPoolManagerTest, AReturnedCopyIsHandedOutForItsTemplatesName) {
    Build();
    GameObject* copy = InUse(coin, left);
    ASSERT_EQ(copy->name(), "Coin(Clone)");
    // Gives the later check for a zero local position something to undo.
    copy->transform()->set_localPosition(Vector3(5, 5, 5));
    pool->RecycleObj(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(pool->CheckPrefabs("Coin"));

    GameObject* got = pool->GetObj("Coin", right->transform());
    EXPECT_EQ(got, copy);
    EXPECT_TRUE(got->activeSelf());
    EXPECT_EQ(got->parent(), right);
    EXPECT_EQ(got->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(got->transform()->rotation(), right->transform()->rotation());
    // One enable comes from Instantiate and one from the hand-out after the object was switched
    // off.
    EXPECT_EQ(Enables(got), 2) << "its enable logic runs afresh";
}

// Were the object queued twice, two requests would give the same object to two holders. One
// request empties the queue, so the next has to copy the template, although that template is
// itself in use.
TEST_F(ObjectPoolManagerTest, ReturningTwiceKeepsItOnceAndLaterRequestsCopyTheTemplate) {
    Build();
    GameObject* copy = InUse(coin, left);
    pool->RecycleObj(copy);
    pool->RecycleObj(copy);
    EXPECT_EQ(pool->GetObj("Coin", right->transform()), copy);
    // The requested name is cut in the same way as an object's name, so this asks for the key
    // Coin.
    GameObject* fresh = pool->GetObj("Coin(Clone)", left->transform());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, copy);
    EXPECT_EQ(fresh->name(), "Coin") << "a new copy is named by its key";
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(fresh->parent(), left);
    EXPECT_EQ(Enables(fresh), 1);
}

// Needs the engine's copy of a live object to carry its current state.
TEST_F(ObjectPoolManagerTest, ANewCopyTakesTheTemplatesStateOfThatMoment) {
    Build();
    GameObject* first = InUse(badge, left);
    pool->RecycleObj(first);  // the key's template from now on
    // Takes the only idle object out of the queue; otherwise the later request would return first
    // itself and no copy would be made.
    ASSERT_EQ(pool->GetObj("Badge", left->transform()), first);
    // In use, the template changes.
    first->GetComponent<Tally>()->count = 7;
    first->transform()->Find("Glow")->gameObject()->SetActive(false);
    first->transform()->set_localScale(Vector3(2, 2, 2));

    // The component field, the child's active flag and the scale follow the template, while the
    // parent and the local position come from the request.
    GameObject* fresh = pool->GetObj("Badge", right->transform());
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, first);
    EXPECT_EQ(fresh->GetComponent<Tally>()->count, 7);
    EXPECT_FALSE(fresh->transform()->Find("Glow")->gameObject()->activeSelf());
    EXPECT_EQ(fresh->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(fresh->parent(), right);
    EXPECT_EQ(fresh->transform()->localPosition(), Vector3::zero());

    // Changed back, the next copy follows.
    first->GetComponent<Tally>()->count = 1;
    EXPECT_EQ(pool->GetObj("Badge", right->transform())->GetComponent<Tally>()->count, 1);
}

// Passing true makes the object available again without hiding it. GetObj then switches it off and
// on, which gives one disable and a second enable, so its enable logic still runs for the new
// user.
TEST_F(ObjectPoolManagerTest, KeepActiveRecyclingLeavesTheObjectVisible) {
    Build();
    GameObject* shown = InUse(coin, left);
    pool->RecycleObj(shown, true);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(pool->CheckPrefabs("Coin")) << "a visible object can stand as the template";

    EXPECT_EQ(pool->GetObj("Coin", right->transform()), shown);
    EXPECT_EQ(Disables(shown), 1) << "deactivated before it is handed out";
    EXPECT_EQ(Enables(shown), 2);
    // The queue is empty by now, so this copies the template, which is shown, active and in use.
    GameObject* copy = pool->GetObj("Coin", right->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shown);
    EXPECT_TRUE(copy->activeSelf()) << "copies take the template's active state";
}

// An active object with an Elf skips the off-and-on cycle that the coin in the test above goes
// through, so its counters stay at one enable and no disable. Its particle system has to be reset
// by itself, since no enable does it.
TEST_F(ObjectPoolManagerTest, AnIdleElfIsHandedOutWithoutARestartOfItsObject) {
    Build();
    GameObject* fairy = InUse(elf, left);
    // Lets particles build up first; a count of zero after the hand-out would prove nothing for an
    // effect that had not emitted.
    world.Step(1);
    auto* sparks = fairy->GetComponent<ParticleSystem>();
    ASSERT_GT(sparks->particleCount(), 0);
    pool->RecycleObj(fairy, true);

    EXPECT_EQ(pool->GetObj("Fairy", right->transform()), fairy);
    EXPECT_EQ(Disables(fairy), 0) << "never deactivated";
    EXPECT_EQ(Enables(fairy), 1);
    EXPECT_EQ(sparks->particleCount(), 0) << "its particles were still cleared and restarted";
    EXPECT_FLOAT_EQ(sparks->time(), 0);
    EXPECT_TRUE(sparks->isPlaying());
}

// With true as the third argument, the front object is handed out but keeps its place in the
// queue. It comes back for both such requests and once more for the plain request, which does
// remove it, and only then does second follow. Instantiate and the two circular requests account
// for the 3 enables.
TEST_F(ObjectPoolManagerTest, WithIsCircleTheSameObjectComesBackEveryTime) {
    Build();
    GameObject* first = InUse(coin, left);
    GameObject* second = InUse(coin, left);
    pool->RecycleObj(first);
    pool->RecycleObj(second);

    EXPECT_EQ(pool->GetObj("Coin", right->transform(), true), first);
    EXPECT_EQ(pool->GetObj("Coin", right->transform(), true), first);
    EXPECT_EQ(Enables(first), 3) << "restarted on each request";
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pool->GetObj("Coin", left->transform()), first) << "it stayed first in line";
    EXPECT_EQ(pool->GetObj("Coin", left->transform()), second);
}

// The missing parent must be noticed before the queue is touched, or the idle copy would be lost
// to later requests. The last request proves that it is still there.
TEST_F(ObjectPoolManagerTest, NoParentOrAnUnknownKeyGivesNothing) {
    Build();
    GameObject* copy = InUse(coin, left);
    pool->RecycleObj(copy);

    EXPECT_EQ(pool->GetObj("Coin", nullptr), nullptr);
    EXPECT_EQ(pool->GetObj(coin, nullptr), nullptr);
    EXPECT_FALSE(copy->activeSelf()) << "a request without a parent changes nothing";
    // A name alone leaves nothing to copy when no template is known, unlike the overload that
    // receives the prefab.
    EXPECT_EQ(pool->GetObj("Ghost", right->transform()), nullptr);
    EXPECT_FALSE(pool->CheckPrefabs("Ghost"));
    EXPECT_EQ(pool->GetObj("Coin", right->transform()), copy);
}

TEST_F(ObjectPoolManagerTest, AnUnknownTemplateGivesAPlainCopyThatIsPooledOnceReturned) {
    Build();
    GameObject* plain = pool->GetObj(coin, right->transform());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name(), "Coin(Clone)");
    EXPECT_EQ(plain->parent(), right);
    // Making a plain copy does not register a template; the key stays unknown until an object of
    // that name is returned.
    EXPECT_FALSE(pool->CheckPrefabs("Coin"));

    // A request with a position instead of a parent puts the copy beneath the pool's own object,
    // and the vector is read as a world position.
    GameObject* placed = pool->GetObj(coin, Vector3(7, 0, 7));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->parent(), pool->gameObject());
    EXPECT_EQ(placed->transform()->position(), Vector3(7, 0, 7));

    pool->RecycleObj(plain);
    EXPECT_EQ(pool->GetObj(coin, left->transform()), plain);
    EXPECT_EQ(plain->parent(), left);
    pool->RecycleObj(plain);
    // The position overload also takes an idle object before it makes a copy, and the world
    // position must come out exact whatever parent the object had.
    GameObject* atPos = pool->GetObj(coin, Vector3(0, 3, 0));
    EXPECT_EQ(atPos, plain);
    EXPECT_EQ(atPos->transform()->position(), Vector3(0, 3, 0));
}

// Each active template in prefabs gets 20 idle copies and the one in limitPrefabs gets 5. The
// panels are stocked as well but do not count among the pool's children, since they hang
// elsewhere.
TEST_F(ObjectPoolManagerTest, PrefillingStocksEachTemplate) {
    Build({&coin, &panel, &hidden}, {&spark});
    int poolChildren = 0;
    for (int i = 0; i < pool->gameObject()->childCount(); ++i) {
        GameObject* child = pool->gameObject()->GetChild(i);
        EXPECT_FALSE(child->activeSelf()) << child->name();
        ++poolChildren;
    }
    EXPECT_EQ(poolChildren, 20 + 5 + 1) << "coins, sparks, and the one kept copy of the hidden template";
    EXPECT_EQ(canvas->childCount(), 20) << "screen-space copies go under the canvas";
    EXPECT_EQ(canvas->GetChild(0)->name(), "Panel");

    // A set drops duplicates, so a size of 20 shows that 20 requests gave 20 different objects.
    std::set<GameObject*> coins;
    for (int i = 0; i < 20; ++i) {
        GameObject* got = pool->GetObj("Coin", right->transform());
        EXPECT_EQ(got->name(), "Coin");
        coins.insert(got);
    }
    EXPECT_EQ(coins.size(), 20u);
    GameObject* extra = pool->GetObj("Coin", right->transform());
    EXPECT_FALSE(coins.contains(extra)) << "the 21st is a new copy";
}

// No idle stock exists here, so each request copies the kept template and the two results differ.
// GetObj leaves such a copy inactive, and a caller that wants it visible must activate it.
TEST_F(ObjectPoolManagerTest, AnInactiveTemplateIsPrefilledWithNothingButStillCopied) {
    Build({&hidden});
    EXPECT_TRUE(pool->CheckPrefabs("Hidden"));
    GameObject* got = pool->GetObj("Hidden", right->transform());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->parent(), right);
    EXPECT_FALSE(got->activeSelf()) << "a copy of an inactive template is inactive";
    EXPECT_NE(pool->GetObj("Hidden", right->transform()), got);
}

// Playing with no particles at the moment of hand-out shows a fresh start, and the simulated
// second then shows that the effect really emits.
TEST_F(ObjectPoolManagerTest, EffectsAreWarmedStoppedAndRestartedOnHandOut) {
    Build({}, {&spark});
    GameObject* effect = pool->GetObj("Spark", right->transform());
    ASSERT_NE(effect, nullptr);
    auto* sparks = effect->GetComponent<ParticleSystem>();
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_EQ(sparks->particleCount(), 0) << "the warm-up left nothing behind";
    world.Step(1);
    EXPECT_GT(sparks->particleCount(), 0);
}

// doomed was returned first, so it is both the template and the front of the queue, and being idle
// it still hangs under left. GetObj has to pass over the dead entry to reach survivor. With the
// queue empty and the template gone, the next request has no source and gives null.
TEST_F(ObjectPoolManagerTest, IdleObjectsDestroyedWithTheirParentAreSkipped) {
    Build();
    GameObject* doomed = InUse(coin, left);
    GameObject* survivor = InUse(coin, right);
    pool->RecycleObj(doomed);
    pool->RecycleObj(survivor);
    engine::Destroy(left);
    world.StepFrames(1);
    EXPECT_EQ(pool->GetObj("Coin", right->transform()), survivor);
    EXPECT_EQ(pool->GetObj("Coin", right->transform()), nullptr) << "its template went with the parent";
}

// Covers three roles: first is the template and in use, copied is an ordinary copy in use, and
// idle waits in the queue. The pool takes down the first and the last and leaves copied to whoever
// holds it.
TEST_F(ObjectPoolManagerTest, DestroyingThePoolDestroysItsTemplatesAndIdleObjects) {
    Build();
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer could not.
    Ref<GameObject> first(InUse(coin, left));
    pool->RecycleObj(first.get());
    ASSERT_EQ(pool->GetObj("Coin", right->transform()), first.get());
    Ref<GameObject> copied(pool->GetObj("Coin", right->transform()));
    ASSERT_TRUE(copied);
    Ref<GameObject> idle(InUse(coin, left));
    pool->RecycleObj(idle.get());

    engine::Destroy(pool->gameObject());
    world.StepFrames(1);
    EXPECT_FALSE(first) << "the template goes, even while in use";
    EXPECT_FALSE(idle);
    EXPECT_TRUE(copied) << "other objects in use stay with their scene";
    EXPECT_EQ(ObjectPoolManager::Instance(), nullptr);
}

}  // namespace
