/*
 * Checks that a Ref reads as null once the object or component it names is gone. Each test builds
 * an empty world, creates objects in it, destroys some and steps one frame, because destruction
 * takes effect only at the end of a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "support/World.h"

using engine::GameObject;
using engine::Ref;

namespace {

struct Marker : engine::Behaviour {};

TEST(Ref, ReadsEmptyOnceItsObjectIsDestroyed) {
    test::World world;
    world.Build([](engine::Scene&) {});
    GameObject* o = GameObject::Create("o");
    Ref<GameObject> object(o);
    Ref<Marker> component(o->AddComponent<Marker>());
    Ref<GameObject> copy = object;

    engine::Destroy(o);
    EXPECT_TRUE(object) << "destruction waits for the end of the frame";
    world.StepFrames(1);

    EXPECT_FALSE(object);
    EXPECT_FALSE(component) << "a component dies with its object";
    EXPECT_TRUE(copy == nullptr);
    EXPECT_EQ(object.get(), nullptr);
}

TEST(Ref, AReusedSlotDoesNotBringAStaleReferenceBack) {
    test::World world;
    world.Build([](engine::Scene&) {});
    Ref<GameObject> stale(GameObject::Create("first"));
    engine::Destroy(stale.get());
    // The slot must be released before the loop below, or the new objects could not take it.
    world.StepFrames(1);
    // Enough new objects to reuse the freed slot.
    for (int i = 0; i < 8; ++i) GameObject::Create("later");
    EXPECT_FALSE(stale);
}

TEST(Ref, ComparesLikeAReferenceToAnEngineObject) {
    test::World world;
    world.Build([](engine::Scene&) {});
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // A default Ref names nothing and equals nullptr.
    Ref<GameObject> ra(a), rb(b), none;
    EXPECT_TRUE(ra == Ref<GameObject>(a));
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(none == nullptr);
    engine::Destroy(a);
    engine::Destroy(b);
    world.StepFrames(1);
    // The same pair compared unequal above while both objects lived, so equality goes by what a
    // reference reads now and not by what it once named.
    EXPECT_TRUE(ra == rb) << "two destroyed references both read as null";
}

TEST(Ref, DestroyingOnlyAComponentEmptiesItsReferencesButKeepsTheObject) {
    test::World world;
    world.Build([](engine::Scene&) {});
    GameObject* o = GameObject::Create("o");
    Ref<Marker> marker(o->AddComponent<Marker>());
    engine::Destroy(marker.get());
    world.StepFrames(1);
    EXPECT_FALSE(marker);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    // The object outlives its component, so its transform is still there.
    EXPECT_NE(o->transform(), nullptr);
}

}  // namespace
