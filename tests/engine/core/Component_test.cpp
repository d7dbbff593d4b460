/*
 * Holds KindOf to the answers of dynamic_cast across a family of component classes, then checks
 * that lookup by class on an object gives the first match. The templates numbered by N make many
 * distinct runtime types out of few lines. Both tests ask the same questions more than once,
 * because an answer kept from the first time must equal one worked out afresh.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/World.h"

using engine::Component;
using engine::GameObject;
using engine::KindOf;

namespace {

struct Middle : engine::Behaviour {};
template <int N>
struct Plain : engine::Behaviour {};
template <int N>
struct Below : Middle {};
// A base ahead of the component's, so an answer at the wrong address shows.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
template <int N>
struct Heard : Listener, Below<N> {};

template <class T>
void ExpectKindAsCast(const Component* c) {
    // Comparing the pointers checks the address as well as yes or no, which matters for classes
    // where the component is not the first base.
    EXPECT_EQ(KindOf<T>(c), dynamic_cast<const T*>(c)) << typeid(*c).name() << " as " << typeid(T).name();
}

void ExpectEveryKindAsCast(const Component* c) {
    ExpectKindAsCast<Component>(c);
    ExpectKindAsCast<engine::Behaviour>(c);
    ExpectKindAsCast<engine::Transform>(c);
    ExpectKindAsCast<Middle>(c);
    ExpectKindAsCast<Plain<3>>(c);
    ExpectKindAsCast<Below<3>>(c);
    ExpectKindAsCast<Heard<3>>(c);
}

TEST(KindOfTest, AnswersAsDynamicCastAcrossManyClassesAndTheirDerivedOnes) {
    test::World world;
    Plain<99> loose;  // on no object
    std::vector<const Component*> components{&loose};
    world.Build([&](engine::Scene&) {
        GameObject* o = GameObject::Create("many");
        components.push_back(o->transform());
        // The fold runs once for each N from 0 to 15 and adds three components each time, 48 in
        // all. Only those with N = 3 are asked for by number, so their siblings must be told apart
        // from them.
        [&]<int... N>(std::integer_sequence<int, N...>) {
            ((components.push_back(o->AddComponent<Plain<N>>()), components.push_back(o->AddComponent<Below<N>>()),
              components.push_back(o->AddComponent<Heard<N>>())),
             ...);
        }(std::make_integer_sequence<int, 16>{});
    });
    // From the last class back and then in order: answers kept for classes first seen late must
    // not stand for those seen early, and the second pass reads only kept answers.
    for (auto c = components.rbegin(); c != components.rend(); ++c) ExpectEveryKindAsCast(*c);
    for (const Component* c : components) ExpectEveryKindAsCast(c);
    EXPECT_EQ(KindOf<Middle>(static_cast<const Component*>(nullptr)), nullptr);
}

TEST(KindOfTest, LookupsByClassFindTheFirstComponentThatIsOne) {
    test::World world;
    world.Build([](engine::Scene&) {});
    GameObject* o = GameObject::Create("lookups");
    auto* plain = o->AddComponent<Plain<1>>();
    auto* heard = o->AddComponent<Heard<2>>();
    auto* below = o->AddComponent<Below<3>>();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(o->GetComponent<engine::Behaviour>(), plain);
        // Heard<2> was added before Below<3> and is also a Middle, so it wins; the cast gives the
        // address of its Middle part.
        EXPECT_EQ(o->GetComponent<Middle>(), static_cast<Middle*>(heard));
        EXPECT_EQ(o->GetComponent<Below<3>>(), below);
        // Listener is no component class, yet lookup reaches it through the object's actual type.
        EXPECT_EQ(o->GetComponent<Listener>(), static_cast<Listener*>(heard));
        EXPECT_EQ(o->GetComponent<Plain<2>>(), nullptr);
    }
}

}  // namespace
