// A small battle arena for the unit tests: the battle's manager in the fighting state, the
// arena's sets, the pool with the buff templates and the effects units show, the floating numbers
// recorded, and units made to order (a hero, monsters, minions), with a weapon rack whose stars
// the test sets.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Battle/BuffController.h"
#include "Battle/CharacterControl.h"
#include "Battle/EnemyController.h"
#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "Battle/Minion/MinionController.h"
#include "Managers/ObjectPoolManager.h"
#include "Scenes/BuffPrefab.h"
#include "Scenes/UnitEffectPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "support/World.h"

namespace unit_arena {

struct Word {
    int health;
    CharacterControl* unit;
    int type;  // 0 health, 1 armour, -1 miss
    bool isMonster;
    int stage;
    bool operator==(const Word&) const = default;
};

struct Gain {
    int type;
    int count;
    CharacterControl* unit;
    bool operator==(const Gain&) const = default;
};

class RecordedNumbers : public UnitNumbers {
public:
    RecordedNumbers() { Register(this); }
    ~RecordedNumbers() override { Unregister(this); }
    void ShowHurt(int health, CharacterControl* unit, int type, bool isMonster, int stage) override {
        words.push_back({health, unit, type, isMonster, stage});
    }
    void ShowProp(int type, int count, CharacterControl* unit) override { gains.push_back({type, count, unit}); }

    std::vector<Word> words;
    std::vector<Gain> gains;
};

// A rack whose weapons and stars the test sets; it records what the unit asks of it.
class FakeRack : public UnitWeapons {
public:
    std::map<int, int> stars;
    std::map<int, float> atks;
    std::vector<int> triggered;
    std::vector<int> resets;
    std::map<int, int> counters;
    std::map<std::pair<int, int>, const engine::Prefab*> effects;  // by weapon and index

    bool IsInEffective(int id) const override { return GetStar(id) >= 5; }
    int GetStar(int id) const override {
        auto found = stars.find(id);
        return found == stars.end() ? 0 : found->second;
    }
    float GetAtk(int id) const override {
        auto found = atks.find(id);
        return found == atks.end() ? 0.f : found->second;
    }
    void SetCounter(int id, int counter) override { counters[id] = counter; }
    void TriggerEffect(int id) override { triggered.push_back(id); }
    void ResetTime(int id) override { resets.push_back(id); }
    const engine::Prefab* GetEffect(int id, int index) const override {
        auto found = effects.find({id, index});
        return found != effects.end() ? found->second : nullptr;
    }
};

inline const engine::Prefab& EffectTemplate(const std::string& name) {
    static std::map<std::string, engine::Prefab> effects;
    auto found = effects.find(name);
    if (found == effects.end()) found = effects.emplace(name, engine::Prefab(name, [](engine::GameObject&) {})).first;
    return found->second;
}

class Arena {
public:
    explicit Arena(test::World& world, BattleMode mode = BattleMode::Stage) : world_(world) {
        world.Build([&](engine::Scene&) {
            pool = engine::GameObject::Create("Pool")->AddComponent<ObjectPoolManager>();
            for (const engine::Prefab* effect : UnitEffectPrefab::All()) pool->prefabs.push_back(effect);
            game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            game->isNoMonster = true;
            ground = engine::GameObject::Create("GroundManager")->AddComponent<GroundManager>();
        });
        world.StepFrames(1);
        game->mode = mode;
        game->state = BattleState::Fighting;
    }

    // A unit of the kind, with its buffs and a character controller, at pos.
    template <class Unit = CharacterControl>
    Unit* Make(const std::string& name, engine::Vector3 pos, float hp, float armor = 0, bool withRack = false) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->set_position(pos);
        engine::GameObject::Create("Body", o);
        o->AddComponent<engine::CharacterController>()->radius = 0.3f;
        o->AddComponent<BuffController>()->buffTemplates = BuffPrefab::All();
        if (withRack) o->AddComponent<FakeRack>();
        Unit* unit = o->AddComponent<Unit>();
        unit->hp = unit->hpMax = hp;
        unit->armor = armor;
        return unit;
    }

    CharacterControl* MakeHero(engine::Vector3 pos, float hp, float armor = 0) {
        CharacterControl* hero = Make("Hero", pos, hp, armor, true);
        game->player = hero;
        return hero;
    }

    // A monster that takes damage but does not act: its state machine is off.
    EnemyController* MakeStillMonster(engine::Vector3 pos, float hp, float armor = 0) {
        auto* monster = Make<EnemyController>("Monster", pos, hp, armor);
        monster->set_enabled(false);
        ground->enemyList.Add(monster);
        return monster;
    }

    MinionController* MakeMinion(engine::Vector3 pos, float hp, MinionType type, float armor = 0) {
        auto* minion = Make<MinionController>("Minion", pos, hp, armor);
        minion->minionType = type;
        return minion;
    }

    static FakeRack* RackOf(CharacterControl* unit) { return unit->GetComponent<FakeRack>(); }

    RecordedNumbers numbers;
    ObjectPoolManager* pool = nullptr;
    GameManager* game = nullptr;
    GroundManager* ground = nullptr;

private:
    test::World& world_;
};

}  // namespace unit_arena
