// An arena-sized battle on the engine alone: 150 monsters walking on character controllers with a
// body and an animator; 300 shots flown by tweens, 100 of them trigger bullets with a trail; 400
// world-space damage numbers following their monsters, each risen and faded by a real-time
// sequence and recycled when it ends (about 12 a frame); 40 looping effect bursts; and once,
// 1,200 one-second buff timers falling due together. Prints the engine's CPU per frame and the
// heap allocations per frame (every operator new of this binary is counted). Then the game's own
// battle scenes running their rounds from the tables; the hero stand-in fights nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/HeapCount.h"
#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "Battle/HealthUIManager.h"
#include "Battle/EnemyController.h"
#include "Battle/Weapon.h"
#include "Battle/WeaponController.h"
#include "Managers/WeaponManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Scenes/HealthPrefab.h"
#include "Managers/FabManager.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldPainter.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.f / 30.f;
constexpr float kArena = 12.f;  // half the side of the square arena
constexpr int kMonsters = 150;
constexpr int kShots = 300;
constexpr int kBullets = 100;  // of the shots
constexpr int kNumbers = 400;
constexpr int kBursts = 40;
constexpr int kBuffsPerMonster = 8;
constexpr float kShotFlight = 1.f;     // seconds: about ten shots land a frame
constexpr float kNumberLife = 1.1f;    // seconds: about twelve numbers recycled a frame

std::shared_ptr<const engine::AnimatorController> MonsterAnimation() {
    return engine::AnimatorController::Builder()
        .Bool("isMove")
        .Trigger("Hit")
        .State("Idle", 1.f).Loop()
        .State("Move", 0.8f).Loop().Event(0.25f, "Step").Event(0.75f, "Step")
        .State("Hit", 0.3f)
        .FromAnyState("Hit").If("Hit")
        .Transition("Idle", "Move").If("isMove")
        .Transition("Move", "Idle").IfNot("isMove")
        .Transition("Hit", "Move").ExitTime(1.f)
        .Build();
}

// Walks round the arena's middle, pressing into the crowd.
class Monster : public engine::Behaviour {
public:
    engine::CharacterController* controller = nullptr;
    engine::Animator* animator = nullptr;
    float phase = 0;
    int buffsFired = 0;
    int regenerations = 0;

    void Start() override { InvokeRepeating("Regen", &Monster::Regen, 1.f, 1.f); }
    void Update() override {
        phase += engine::Time::deltaTime() * 0.4f;
        Vector3 goal(std::cos(phase) * kArena * 0.5f, 0, std::sin(phase) * kArena * 0.5f);
        Vector3 way = goal - transform()->position();
        way.y = 0;
        controller->Move(way.normalized() * (2.f * engine::Time::deltaTime()) + Vector3(0, -0.1f, 0));
        animator->SetBool("isMove", true);
    }
    void Buff() { ++buffsFired; }
    void Regen() { ++regenerations; }
};

// A shot flown by a tween from a monster to the middle; it lands, is recycled and fires again.
class Shot : public engine::Behaviour {
public:
    std::vector<Monster*>* monsters = nullptr;
    int next = 0;
    int hits = 0;
    int launches = 0;

    void Launch() {
        ++launches;
        gameObject()->SetActive(true);
        next = (next + 37) % static_cast<int>(monsters->size());
        Vector3 from = (*monsters)[static_cast<std::size_t>(next)]->transform()->position() + Vector3(0, 0.5f, 0);
        transform()->set_position(from);
        if (auto* trail = GetComponent<engine::TrailRenderer>()) trail->Clear();
        engine::DOMove(transform(), Vector3(-from.x, 0.5f, -from.z), kShotFlight)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] { Land(); });
    }
    void Land() {
        gameObject()->SetActive(false);
        Launch();
    }
    void OnTriggerEnter(engine::Collider* other) override {
        if (other->CompareTag("Enemy")) ++hits;
    }
};

// A damage number over its monster, risen and faded on real time, recycled when its sequence ends.
class DamageNumber : public engine::Behaviour {
public:
    Monster* unit = nullptr;
    engine::Text* text = nullptr;
    float rise = 0;
    int shown = 0;

    void Show(Monster* over, int damage) {
        unit = over;
        rise = 0;
        gameObject()->SetActive(true);
        text->set_text(std::to_string(damage));
        text->color.a = 1;
        Follow();
        engine::DOTween::Sequence()
            .Append(engine::DOTween::To([this] { return rise; }, [this](float v) { rise = v; }, 1.2f, 0.6f))
            .Append(engine::DOFade(text, 0, 0.4f))
            .AppendInterval(kNumberLife - 1.f)
            .SetUpdate(true)
            .SetTarget(this)
            .OnComplete([this] { Recycle(); });
        ++shown;
    }
    void LateUpdate() override { Follow(); }

private:
    void Follow() { transform()->set_position(unit->transform()->position() + Vector3(0, 2.f + rise, 0)); }
    void Recycle() {
        gameObject()->SetActive(false);
        Show(unit, 100 + (shown * 37) % 900);
    }
};

struct Battle {
    Battle() {
        engine.time().fixedDeltaTime = kFrame;
        engine::DOTween::SetTweensCapacity(1200, 500);
        engine.scenes().BuildNow("Arena", [this](engine::Scene&) { Build(); });
    }

    void Build() {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->set_tag("MainCamera");
        eye->transform()->set_position(Vector3(0, 22, -16));
        eye->transform()->LookAt(Vector3::zero());
        camera = eye->AddComponent<engine::Camera>();

        auto* ground = GameObject::Create("Ground")->AddComponent<engine::Shape>();
        ground->size = Vector3(2 * kArena, 1, 2 * kArena);
        ground->transform()->set_position(Vector3(0, -0.5f, 0));
        ground->gameObject()->AddComponent<engine::BoxCollider>()->size = ground->size;

        auto animation = MonsterAnimation();
        for (int i = 0; i < kMonsters; ++i) {
            GameObject* o = GameObject::Create("Monster");
            o->set_tag("Enemy");
            float angle = static_cast<float>(i) * 2.39996f;
            float r = kArena * 0.9f * std::sqrt(static_cast<float>(i + 1) / kMonsters);
            o->transform()->set_position(Vector3(r * std::cos(angle), 0, r * std::sin(angle)));
            auto* shape = o->AddComponent<engine::Shape>();
            shape->kind = engine::ShapeKind::Capsule;
            shape->size = Vector3(0.8f, 1.6f, 0.8f);
            shape->center = Vector3(0, 0.8f, 0);
            auto* controller = o->AddComponent<engine::CharacterController>();
            controller->center = Vector3(0, 0.8f, 0);
            o->AddComponent<engine::Rigidbody>()->isKinematic = true;
            auto* animator = o->AddComponent<engine::Animator>();
            animator->set_controller(animation);
            auto* monster = o->AddComponent<Monster>();
            monster->controller = controller;
            monster->animator = animator;
            monster->phase = angle;
            monsters.push_back(monster);
        }

        for (int i = 0; i < kShots; ++i) {
            GameObject* o = GameObject::Create(i < kBullets ? "Bullet" : "Shot");
            auto* shape = o->AddComponent<engine::Shape>();
            shape->kind = engine::ShapeKind::Sphere;
            shape->size = Vector3(0.3f, 0.3f, 0.3f);
            if (i < kBullets) {
                auto* sphere = o->AddComponent<engine::SphereCollider>();
                sphere->isTrigger = true;
                sphere->radius = 0.2f;
                o->AddComponent<engine::Rigidbody>()->isKinematic = true;
                auto* trail = o->AddComponent<engine::TrailRenderer>();
                trail->time = 0.2f;
                trail->endWidth = 0;
                trail->startWidth = 0.2f;
            }
            auto* shot = o->AddComponent<Shot>();
            shot->monsters = &monsters;
            shot->next = i;
            shots.push_back(shot);
        }

        GameObject* canvas = GameObject::Create("WorldCanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->set_renderMode(engine::RenderMode::WorldSpace);
        for (int i = 0; i < kNumbers; ++i) {
            GameObject* o = GameObject::Create("Number", canvas);
            auto* rect = o->AddComponent<engine::RectTransform>();
            rect->set_sizeDelta(engine::Vector2(200, 60));
            rect->transform()->set_localScale(Vector3(0.01f, 0.01f, 0.01f));
            auto* text = o->AddComponent<engine::Text>();
            text->set_fontSize(40);
            text->set_alignment(engine::TextAnchor::MiddleCenter);
            text->raycastTarget = false;
            auto* number = o->AddComponent<DamageNumber>();
            number->text = text;
            number->unit = monsters[static_cast<std::size_t>(i % kMonsters)];
            numbers.push_back(number);
        }

        engine::Lifecycle::CreationScope scope;  // configured before they play
        for (int i = 0; i < kBursts; ++i) {
            GameObject* o = GameObject::Create("Burst");
            o->transform()->set_position(Vector3(static_cast<float>(i % 8 - 4) * 2.5f, 0.5f,
                                                 static_cast<float>(i / 8 - 2) * 3.f));
            auto* burst = o->AddComponent<engine::ParticleSystem>();
            burst->main.duration = 1;
            burst->main.startLifetime = 0.6f;
            burst->main.startSpeed = 2;
            burst->main.startSize = 0.2f;
            burst->emission.rateOverTime = 0;
            burst->emission.bursts.push_back(engine::ParticleSystem::Burst{static_cast<float>(i % 10) * 0.1f, 15});
            burst->shape.enabled = true;
            burst->colorOverLifetime.enabled = true;
            burst->colorOverLifetime.color =
                engine::ParticleSystem::MinMaxGradient(engine::Color::white(), engine::Color(1, 0.3f, 0, 0));
        }
    }

    // Shots and numbers start at staggered moments of their lives, so recycling is spread evenly.
    void Start() {
        for (std::size_t i = 0; i < shots.size(); ++i)
            engine::DOTween::DelayedCall(kShotFlight * static_cast<float>(i) / kShots,
                                         [shot = shots[i]] { shot->Launch(); });
        for (std::size_t i = 0; i < numbers.size(); ++i)
            engine::DOTween::DelayedCall(kNumberLife * static_cast<float>(i) / kNumbers,
                                         [number = numbers[i]] { number->Show(number->unit, 100); }, true);
    }

    void Paint() {
        worldList.Clear();
        uiList.Clear();
        worldPainter.Paint(*camera, worldList);
        uiPainter.Paint(uiList);
    }

    // Every monster takes its eight one-second buffs in this frame.
    void ArmBuffs() {
        for (Monster* m : monsters)
            for (const std::string& name : buffNames) m->Invoke(name, &Monster::Buff, 1.f);
    }

    engine::Engine engine;
    engine::Camera* camera = nullptr;
    std::vector<Monster*> monsters;
    std::vector<Shot*> shots;
    std::vector<DamageNumber*> numbers;
    std::array<std::string, kBuffsPerMonster> buffNames{"Burn", "Vulnerable", "Frozen", "Poison",
                                                         "Dizzy", "Stick", "Sheild", "Invincible"};
    engine::WorldPainter worldPainter;
    engine::UiPainter uiPainter;
    engine::DrawList worldList;
    engine::DrawList uiList;
};

Battle& TheBattle() {
    static Battle* battle = [] {
        auto* b = new Battle;
        b->Start();
        for (int i = 0; i < 90; ++i) b->engine.Frame(kFrame);  // every number and shot recycled once
        b->Paint();
        return b;
    }();
    return *battle;
}

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}

template <class T, class Count>
long long Total(const std::vector<T*>& items, Count count) {
    long long sum = 0;
    for (const T* item : items) sum += count(*item);
    return sum;
}

// The steady frame, engine only (no painting, as headless), with how much it recycled.
void BM_BattleSteadyFrame(benchmark::State& state) {
    Battle& battle = TheBattle();
    auto shown = [&] { return Total(battle.numbers, [](const DamageNumber& n) { return n.shown; }); };
    auto launched = [&] { return Total(battle.shots, [](const Shot& s) { return s.launches; }); };
    const long long shownBefore = shown();
    const long long launchedBefore = launched();
    long long before = bench::HeapAllocations();
    for (auto _ : state) battle.engine.Frame(kFrame);
    ReportAllocations(state, before);
    state.counters["numbers/frame"] =
        benchmark::Counter(static_cast<double>(shown() - shownBefore), benchmark::Counter::kAvgIterations);
    state.counters["shots/frame"] =
        benchmark::Counter(static_cast<double>(launched() - launchedBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BattleSteadyFrame)->Unit(benchmark::kMicrosecond);

// The steady frame with the world and UI painters filling their draw lists, as the window does.
void BM_BattleSteadyFramePainted(benchmark::State& state) {
    Battle& battle = TheBattle();
    long long before = bench::HeapAllocations();
    for (auto _ : state) {
        battle.engine.Frame(kFrame);
        battle.Paint();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_BattleSteadyFramePainted)->Unit(benchmark::kMicrosecond);

// Each painter alone over the steady scene (a still frame: no text changes between paints).
void BM_BattlePaintWorld(benchmark::State& state) {
    Battle& battle = TheBattle();
    long long before = bench::HeapAllocations();
    for (auto _ : state) {
        battle.worldList.Clear();
        battle.worldPainter.Paint(*battle.camera, battle.worldList);
    }
    ReportAllocations(state, before);
    state.counters["triangles"] = static_cast<double>(battle.worldList.vertices().size() / 3);
}
BENCHMARK(BM_BattlePaintWorld)->Unit(benchmark::kMicrosecond);

void BM_BattlePaintUi(benchmark::State& state) {
    Battle& battle = TheBattle();
    long long before = bench::HeapAllocations();
    for (auto _ : state) {
        battle.uiList.Clear();
        battle.uiPainter.Paint(battle.uiList);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_BattlePaintUi)->Unit(benchmark::kMicrosecond);

// The frame in which 1,200 buffs armed a second earlier fall due together (engine only).
void BM_BattleBuffsFallDue(benchmark::State& state) {
    Battle& battle = TheBattle();
    long long counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle.ArmBuffs();
        const double due = battle.engine.time().time + 1.0;
        while (battle.engine.time().time + kFrame < due) battle.engine.Frame(kFrame);
        int firedBefore = 0;
        for (Monster* m : battle.monsters) firedBefore += m->buffsFired;
        long long before = bench::HeapAllocations();
        state.ResumeTiming();
        battle.engine.Frame(kFrame);
        state.PauseTiming();
        counted += bench::HeapAllocations() - before;
        int fired = -firedBefore;
        for (Monster* m : battle.monsters) fired += m->buffsFired;
        if (fired != kMonsters * kBuffsPerMonster) state.SkipWithError("the buffs did not all fall due in one frame");
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BattleBuffsFallDue)->Unit(benchmark::kMicrosecond);


// --- the game's battle scenes -------------------------------------------------------------------

// The game's engine with its scenes and a scratch save folder, and one battle started from a
// hand-off record of `mode` and `map`.
class SceneBattle {
public:
    SceneBattle() {
        std::filesystem::remove_all(folder_);
        engine::Application::set_persistentDataPath(folder_);
        RegisterGameScenes(engine_.scenes());
    }
    ~SceneBattle() { std::filesystem::remove_all(folder_); }

    void Start(int mode, int map, const std::function<void(GameManager&)>& setUp = {}) {
        engine_.scenes().BuildNow(mode ? SceneNames::battleDeck : SceneNames::battleSeasons);
        FabManager* record = FabManager::Instance();
        record->mode = mode;
        record->battleMap = map;
        if (setUp) setUp(*GameManager::Instance());
        Frame();
        // The monsters fight back: the hero outlasts them, so the battle goes on.
        GameManager::Instance()->player->hp = GameManager::Instance()->player->hpMax = 1e9f;
        if (mode == 0) {
            // The hero at the pedestal: the raid starts a second later.
            GameManager::Instance()->player->transform()->set_position(Vector3(0, 0, -7));
            for (int i = 0; i < 40; ++i) Frame();
        }
    }
    // Frames until the rounds have run out and the last marker has brought its monster in.
    int RunRounds() {
        int frames = 0;
        while (!GameManager::Instance()->isBattleEnd) {
            Frame();
            ++frames;
        }
        for (int i = 0; i < 30; ++i, ++frames) Frame();
        return frames;
    }
    void Frame() { engine_.Frame(kFrame); }
    std::size_t Monsters() const { return GroundManager::Instance()->enemyList.size(); }

private:
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / "isleforge_battle_bench";
    engine::Engine engine_;
};

// A horde battle's whole round phase: five rounds summoning 8 to 16 monsters through their spawn
// markers, 60 in all, on the deck scene with its HUD. The scene's build is not timed.
void BM_BattleSceneHordeRounds(benchmark::State& state) {
    SceneBattle battle;
    long long frames = 0;
    long long allocations = 0;
    std::size_t monsters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle.Start(1, 1);
        const long long before = bench::HeapAllocations();
        state.ResumeTiming();
        frames += battle.RunRounds();
        state.PauseTiming();
        allocations += bench::HeapAllocations() - before;
        monsters = battle.Monsters();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["monsters"] = static_cast<double>(monsters);
}
BENCHMARK(BM_BattleSceneHordeRounds)->Unit(benchmark::kMillisecond);

// The stage scene's frame once every round of map 1 has summoned its monsters (41 standing, the
// late-wave bonus running): what the loop, the arena and the HUD cost a frame.
void BM_BattleSceneStageFrame(benchmark::State& state) {
    SceneBattle battle;
    battle.Start(0, 1);
    battle.RunRounds();
    for (int i = 0; i < 180; ++i) battle.Frame();  // lists and pools at their high-water marks
    const long long before = bench::HeapAllocations();
    for (auto _ : state) battle.Frame();
    ReportAllocations(state, before);
    state.counters["monsters"] = static_cast<double>(battle.Monsters());
}
BENCHMARK(BM_BattleSceneStageFrame)->Unit(benchmark::kMicrosecond);

// --- the armed hero at the battle's peak ---------------------------------------------------------

// The stage scene with 150 monsters of the table (ids 2-26, brought in by the scene's test list)
// too tough to die, around a hero whose gun and six level-100 weapons fire at them: their casts,
// shots in flight, hits, knock-backs and floating numbers. Timed from 5 s in.
void BM_BattleArmedHeroPeak(benchmark::State& state) {
    constexpr int kMonsters = 150;
    SceneBattle battle;
    battle.Start(0, 1, [](GameManager& game) {
        game.isNoMonster = true;
        game.isNoDmg = true;  // until every monster is in and toughened
        for (int i = 0; i < kMonsters; ++i) game.monsterList += std::to_string(2 + i % 25) + ";";
        WeaponManager* collection = WeaponManager::Instance();
        for (int slot = 0; slot < WeaponManager::kSlots; ++slot) {
            collection->weapons.push_back(WeaponMeta{slot + 1, 100, 0});
            collection->weaponEquiped[static_cast<std::size_t>(slot)] = slot + 1;
        }
    });
    for (int i = 0; i < 60; ++i) battle.Frame();
    for (EnemyController* monster : GroundManager::Instance()->enemyList) monster->hp = monster->hpMax = 1e9f;
    GameManager::Instance()->isNoDmg = false;
    for (int i = 0; i < 90; ++i) battle.Frame();
    const auto* rack = GameManager::Instance()->player->GetComponent<WeaponController>();
    const long long before = bench::HeapAllocations();
    for (auto _ : state) battle.Frame();
    ReportAllocations(state, before);
    state.counters["monsters"] = static_cast<double>(battle.Monsters());
    state.counters["weapons"] = static_cast<double>(rack->weaponList.size());
}
BENCHMARK(BM_BattleArmedHeroPeak)->Unit(benchmark::kMicrosecond);

// --- the game's floating numbers ------------------------------------------------------------

// The game's own numbers: 40 units hit ten times each in one frame, so 400 pooled texts queue a
// tenth of a second apart per unit and then all pop, drift, rise and fade together. Timed and
// counted: the frames in which all 400 are alive; the burst of hits and the tail are not.
void BM_BattleHealthNumbers(benchmark::State& state) {
    constexpr int kUnits = 40;
    constexpr int kHitsPerUnit = 10;
    constexpr int kLiveFrames = 25;  // the first of them ends 1 s after its hit
    engine::Engine engine;
    engine::DOTween::SetTweensCapacity(4000, 1000);
    HealthUIManager* numbers = nullptr;
    std::vector<CharacterControl*> units;
    engine.scenes().BuildNow("Numbers", [&](engine::Scene&) {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->set_tag("MainCamera");
        eye->transform()->set_position(Vector3(0, 22, -16));
        eye->transform()->LookAt(Vector3::zero());
        eye->AddComponent<engine::Camera>();
        GameObject::Create("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
        numbers = &HealthPrefab::BuildNumbers();
        for (int i = 0; i < kUnits; ++i) {
            GameObject* o = GameObject::Create("Unit");
            o->transform()->set_position(Vector3(static_cast<float>(i % 8 - 4) * 2.5f, 0, static_cast<float>(i / 8 - 2) * 3.f));
            units.push_back(o->AddComponent<CharacterControl>());
        }
    });
    auto burst = [&] {
        for (CharacterControl* unit : units)
            for (int hit = 0; hit < kHitsPerUnit; ++hit) numbers->ShowHurt(100 + hit, unit, 0, true, hit % 3);
    };
    auto live = [&] {
        int count = 0;
        for (int i = 0; i < numbers->transform()->childCount(); ++i)
            count += numbers->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return count;
    };
    // One whole round first, so the pool and the tween records reach their high-water marks.
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    burst();
    for (int i = 0; i < 90; ++i) engine.Frame(kFrame);
    long long frames = 0;
    long long allocations = 0;
    int minLive = kUnits * kHitsPerUnit;
    for (auto _ : state) {
        state.PauseTiming();
        burst();
        engine.Frame(kFrame);
        const long long before = bench::HeapAllocations();
        state.ResumeTiming();
        for (int i = 0; i < kLiveFrames; ++i) engine.Frame(kFrame);
        state.PauseTiming();
        allocations += bench::HeapAllocations() - before;
        frames += kLiveFrames;
        minLive = std::min(minLive, live());
        for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["live"] = minLive;
    state.counters["seconds/frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattleHealthNumbers)->Unit(benchmark::kMillisecond);

}  // namespace


BENCHMARK_MAIN();
