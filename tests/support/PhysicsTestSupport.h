// Shared by the physics tests: a behaviour that logs every physics callback, and a fixture whose
// frames each run exactly one physics step.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "support/World.h"

namespace physics_test {

using engine::Vector3;
using Log = std::vector<std::string>;

// Writes "object:Callback:other" for every contact callback; `onEnter` runs inside the dispatch.
class ContactRecorder : public engine::Behaviour {
public:
    Log* log = nullptr;
    std::function<void(engine::Collider*)> onEnter;
    std::vector<engine::ControllerColliderHit> hits;
    std::vector<engine::Collision> collisions;

    void OnTriggerEnter(engine::Collider* other) override {
        Write("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(engine::Collider* other) override { Write("Stay", other); }
    void OnTriggerExit(engine::Collider* other) override { Write("Exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        collisions.push_back(c);
        Write("CollisionEnter", c.collider);
    }
    void OnCollisionExit(const engine::Collision& c) override { Write("CollisionExit", c.collider); }
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override { hits.push_back(hit); }

private:
    void Write(const char* what, engine::Collider* other) {
        if (log) log->push_back(name() + ":" + what + ":" + other->name());
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { engine::Time::set_fixedDeltaTime(test::World::kFrameSeconds); }

    engine::GameObject* Spawn(const std::string& name, Vector3 position, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->transform()->set_position(position);
        return o;
    }
    ContactRecorder* Record(engine::GameObject* o) {
        auto* r = o->AddComponent<ContactRecorder>();
        r->log = &log;
        return r;
    }
    // A box trigger that logs what passes through it.
    engine::BoxCollider* Zone(const std::string& name, Vector3 position, Vector3 size = Vector3(2, 2, 2)) {
        engine::GameObject* o = Spawn(name, position);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        Record(o);
        return box;
    }
    // A logging sphere carried by a kinematic body, as bullets are.
    engine::Rigidbody* Mover(const std::string& name, Vector3 position, float radius = 0.5f) {
        engine::GameObject* o = Spawn(name, position);
        o->AddComponent<engine::SphereCollider>()->radius = radius;
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        Record(o);
        return body;
    }
    void Step(int frames = 1) { world.StepFrames(frames); }
    // What the next step logs.
    Log StepLog() {
        log.clear();
        Step();
        return log;
    }

    Log log;  // outlives the world, whose teardown may still write to it
    test::World world;
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace physics_test
