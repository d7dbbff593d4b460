// The world keeps contacts from step to step and tests again only what changed; whatever it skips,
// the pairs it reports touching must be exactly those a fresh test of every pair finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "engine/physics/Shape.h"
#include "support/PhysicsTestSupport.h"

using physics_test::Vector3;

namespace {

// (lower id, higher id, is a trigger pair)
using Pair = std::tuple<int, int, bool>;

// Keeps the touching pairs its object is told of; the lower id of a pair writes it.
class PairKeeper : public engine::Behaviour {
public:
    int id = 0;
    std::set<Pair>* touching = nullptr;
    int* doubled = nullptr;

    void OnTriggerEnter(engine::Collider* other) override { Enter(other, true); }
    void OnTriggerExit(engine::Collider* other) override { Exit(other, true); }
    void OnCollisionEnter(const engine::Collision& c) override { Enter(c.collider, false); }
    void OnCollisionExit(const engine::Collision& c) override { Exit(c.collider, false); }

private:
    void Enter(engine::Collider* other, bool trigger) {
        const int them = other->GetComponent<PairKeeper>()->id;
        if (id < them && !touching->insert({id, them, trigger}).second) ++*doubled;
    }
    void Exit(engine::Collider* other, bool trigger) {
        const int them = other->GetComponent<PairKeeper>()->id;
        if (id < them && touching->erase({id, them, trigger}) == 0) ++*doubled;
    }
};

enum class Role { Static, Kinematic, Dynamic };

struct Member {
    engine::Collider* collider;
    engine::Rigidbody* body;  // null for a static one
};

class CrowdContactsTest : public physics_test::PhysicsFixture {
protected:
    std::mt19937 random{21};
    std::vector<Member> crowd;
    std::set<Pair> touching;
    int doubled = 0;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    Vector3 Somewhere() { return Vector3(Uniform(-6, 6), Uniform(0, 2), Uniform(-6, 6)); }

    engine::Collider* AddShape(engine::GameObject* o) {
        switch (random() % 3) {
            case 0: {
                auto* box = o->AddComponent<engine::BoxCollider>();
                box->size = Vector3(Uniform(0.3f, 3), Uniform(0.3f, 3), Uniform(0.3f, 3));
                return box;
            }
            case 1: {
                auto* sphere = o->AddComponent<engine::SphereCollider>();
                sphere->radius = Uniform(0.2f, 1.5f);
                return sphere;
            }
            default: {
                auto* capsule = o->AddComponent<engine::CapsuleCollider>();
                capsule->radius = Uniform(0.2f, 0.8f);
                capsule->height = Uniform(1, 3);
                capsule->direction = static_cast<int>(random() % 3);
                return capsule;
            }
        }
    }

    void Join(engine::GameObject* o, engine::Collider* collider, Role role, bool trigger) {
        collider->isTrigger = trigger;
        engine::Rigidbody* body = nullptr;
        if (role != Role::Static) {
            body = o->AddComponent<engine::Rigidbody>();
            body->isKinematic = role == Role::Kinematic;
            body->useGravity = false;  // stays where it is put, so only the contacts are under test
        }
        auto* keeper = o->AddComponent<PairKeeper>();
        keeper->id = static_cast<int>(crowd.size());
        keeper->touching = &touching;
        keeper->doubled = &doubled;
        crowd.push_back({collider, body});
    }

    void Populate(int count) {
        // A level zone over the whole crowd: most of it sits deep inside.
        engine::GameObject* zone = Spawn("zone", Vector3(0, 1, 0));
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->size = Vector3(16, 6, 16);
        Join(zone, box, Role::Static, true);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* o = Spawn("member", Somewhere());
            o->transform()->set_rotation(engine::Quaternion::Euler(Uniform(-180, 180), Uniform(-180, 180), 0));
            Join(o, AddShape(o), static_cast<Role>(random() % 3), random() % 3 == 0);
        }
    }

    // Moves, turns, resizes and re-roles a few members, each in one of the ways a game does.
    void Stir() {
        for (std::size_t i = 1; i < crowd.size(); ++i) {
            Member& m = crowd[i];
            engine::Transform* t = m.collider->transform();
            switch (random() % 12) {
                case 0: t->set_position(t->position() + Vector3(Uniform(-1, 1), 0, Uniform(-1, 1))); break;
                case 1:
                    if (m.body) m.body->MovePosition(m.body->position() + Vector3(Uniform(-1, 1), 0, Uniform(-1, 1)));
                    break;
                case 2: t->Rotate(Vector3(0, Uniform(-40, 40), 0)); break;
                case 3:
                    if (auto* box = dynamic_cast<engine::BoxCollider*>(m.collider)) box->size = box->size * 1.2f;
                    break;
                case 4:
                    if (random() % 8 == 0) m.collider->isTrigger = !m.collider->isTrigger;
                    break;
                case 5:
                    if (m.body && random() % 8 == 0) m.body->isKinematic = !m.body->isKinematic;
                    break;
                default: break;  // most stand still
            }
        }
    }

    // The pairs a test of every pair finds, by the rules of who reports to whom.
    std::set<Pair> Reference() const {
        std::set<Pair> pairs;
        for (std::size_t i = 0; i < crowd.size(); ++i)
            for (std::size_t j = i + 1; j < crowd.size(); ++j) {
                const Member& a = crowd[i];
                const Member& b = crowd[j];
                const bool trigger = a.collider->isTrigger || b.collider->isTrigger;
                const bool reports = trigger ? a.body || b.body
                                             : (a.body && !a.body->isKinematic) || (b.body && !b.body->isKinematic);
                if (reports && engine::Overlap(a.collider->worldShape(), b.collider->worldShape()))
                    pairs.insert({static_cast<int>(i), static_cast<int>(j), trigger});
            }
        return pairs;
    }
};

TEST_F(CrowdContactsTest, TheKeptPairsAreThoseAFreshTestOfEveryPairFinds) {
    Populate(60);
    std::size_t mostTouching = 0;
    for (int step = 0; step < 150; ++step) {
        Stir();
        Step();
        ASSERT_EQ(doubled, 0) << "an enter or exit came twice, step " << step;
        ASSERT_EQ(touching, Reference()) << "step " << step;
        mostTouching = std::max(mostTouching, touching.size());
    }
    EXPECT_GT(mostTouching, 40u);  // a crowd, not a sparse field
}

}  // namespace
