// What the physics costs in a crowded battle: hundreds of monsters walking through character
// controllers and bullets flying as kinematic triggers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.f / 30.f;
constexpr float kArena = 30.f;  // half the side of the square arena

// Walks towards the centre every frame, so the crowd presses together.
class Monster : public engine::Behaviour {
public:
    engine::CharacterController* cc = nullptr;
    void Update() override {
        Vector3 toCentre = Vector3::zero() - transform()->position();
        toCentre.y = 0;
        cc->Move(toCentre.normalized() * (3.f * engine::Time::deltaTime()) + Vector3(0, -0.1f, 0));
    }
};

// Flies in a straight line and wraps round the arena.
class Bullet : public engine::Behaviour {
public:
    engine::Rigidbody* body = nullptr;
    Vector3 velocity;
    int hits = 0;  // something for the trigger callbacks to do
    void FixedUpdate() override { Fly(engine::Time::deltaTime()); }
    void Fly(float dt) {
        Vector3 next = body->position() + velocity * dt;
        if (std::fabs(next.x) > kArena) next.x = -next.x;
        if (std::fabs(next.z) > kArena) next.z = -next.z;
        body->MovePosition(next);
    }
    void OnTriggerEnter(engine::Collider*) override { ++hits; }
};

struct Battle {
    explicit Battle(int monsters, int bullets) {
        engine.time().fixedDeltaTime = kFrame;
        engine.scenes().BuildNow("Battle", [&](engine::Scene&) {
            for (int i = 0; i < 4; ++i) {  // the arena's walls
                auto* wall = engine::GameObject::Create("Wall");
                float side = i % 2 == 0 ? 1.f : -1.f;
                bool alongX = i < 2;
                wall->transform()->set_position(alongX ? Vector3(0, 1, side * kArena) : Vector3(side * kArena, 1, 0));
                wall->AddComponent<engine::BoxCollider>()->size =
                    alongX ? Vector3(2 * kArena, 2, 1) : Vector3(1, 2, 2 * kArena);
            }
            for (int i = 0; i < monsters; ++i) {
                auto* o = engine::GameObject::Create("Monster");
                o->set_tag("Enemy");
                float angle = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
                float r = kArena * 0.9f * std::sqrt(static_cast<float>(i + 1) / static_cast<float>(monsters));
                o->transform()->set_position(Vector3(r * std::cos(angle), 0, r * std::sin(angle)));
                auto* cc = o->AddComponent<engine::CharacterController>();
                cc->center = Vector3(0, 1, 0);
                o->AddComponent<engine::Rigidbody>();
                o->AddComponent<Monster>()->cc = cc;
            }
            for (int i = 0; i < bullets; ++i) {
                auto* o = engine::GameObject::Create("Bullet");
                float angle = static_cast<float>(i) * 0.7f;
                o->transform()->set_position(Vector3(std::fmod(static_cast<float>(i) * 7.3f, 2 * kArena) - kArena, 0.5f,
                                                     std::fmod(static_cast<float>(i) * 3.1f, 2 * kArena) - kArena));
                auto* sphere = o->AddComponent<engine::SphereCollider>();
                sphere->isTrigger = true;
                sphere->radius = 0.2f;
                auto* body = o->AddComponent<engine::Rigidbody>();
                body->isKinematic = true;
                auto* bullet = o->AddComponent<Bullet>();
                bullet->body = body;
                bullet->velocity = Vector3(std::cos(angle), 0, std::sin(angle)) * 12.f;
            }
        });
        for (int i = 0; i < 60; ++i) engine.Frame(kFrame);  // let the crowd settle in
    }
    engine::Engine engine;
};

// A whole frame: 300 controller moves, the bullets' moves and one physics step with its triggers.
void BM_BattleFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) battle.engine.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_BattleFrame)->Args({300, 200})->Unit(benchmark::kMicrosecond);

// The physics step alone (moves applied, shapes read, pairs found, callbacks sent) with the
// bullets flying and the crowd, packed by the settling frames, standing.
void BM_PhysicsStep(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto& world = battle.engine.Service<engine::PhysicsWorld>();
    std::vector<Bullet*> bullets = engine::FindObjectsOfType<Bullet>();
    for (auto _ : state) {
        for (Bullet* b : bullets) b->Fly(kFrame);
        world.Step();
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_PhysicsStep)->Args({300, 200})->Unit(benchmark::kMicrosecond);

// An explosion's query around a point in the crowd.
void BM_OverlapSphereInCrowd(benchmark::State& state) {
    Battle battle(300, 200);
    std::vector<engine::Collider*> found;
    for (auto _ : state) {
        engine::Physics::OverlapSphereNonAlloc(Vector3(2, 0, 1), 3.f, found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_OverlapSphereInCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
