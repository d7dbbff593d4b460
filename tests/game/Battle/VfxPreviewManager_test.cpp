// The battle's preparation: the weapon list from the equip slots and the scene's extras (never
// more than six), and one pooled copy of each monster figure the map uses, found by its figure.
#include "Battle/VfxPreviewManager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Battle/BornPlane.h"
#include "Battle/Weapon.h"
#include "Managers/WeaponManager.h"
#include "UnitArena.h"
#include "game/Data/ConfigTablesTest.h"

namespace {

using unit_arena::Arena;

// Only bat and stone have a row. Start also offers a template for ogre, which no monster row
// names, so a copy of it in the pool would mean the templates were pooled without asking the map.
constexpr const char* kMonsters = R"({
  "2": {"id": 2, "figure": "bat", "type": 0, "hpInit": 12, "interval": 1, "atkInterval": 1, "range": 2, "actType": 1},
  "4": {"id": 4, "figure": "stone", "type": 0, "hpInit": 30, "interval": 1, "atkInterval": 1, "range": 2, "actType": 1}
})";
// Seven ids, one more than the six a side may bring, so the duel test can see the last one, 13,
// left out.
constexpr const char* kChallenges = R"({
  "1": {"id": 1, "deck": 2, "weaponIds": "7;8;9;10;11;12;13", "weaponLevel": 5}
})";
// Monster 4 stands in two of the three rows, so the figure stone comes up twice on map 1 and a
// missing duplicate check would show as two copies.
constexpr const char* kBattles = R"({
  "1": {"id": 1, "wave": 1, "round": 1, "monsterId": "4", "count": "2", "map": 1},
  "2": {"id": 2, "wave": 1, "round": 2, "monsterId": "2", "count": "2", "map": 1},
  "3": {"id": 3, "wave": 2, "round": 1, "monsterId": "4", "count": "3", "map": 1}
})";

// Makes a prefab on the first request for a name and returns the same object afterwards. Weapons
// keep its address, which stays good because a std::map does not move its entries when more are
// added.
const engine::Prefab& Effect(const std::string& name) {
    static std::map<std::string, engine::Prefab> made;
    auto found = made.find(name);
    if (found == made.end()) found = made.emplace(name, engine::Prefab(name, [](engine::GameObject&) {})).first;
    return found->second;
}

// Weapon n shoots "Shot_n", hits with "Hit_n" and carries the effect "Effect_n".
const std::vector<const engine::Prefab*>& WeaponTemplates() {
    // The vector is complete before it becomes the static constant and does not grow later, so the
    // pointers collected from it below stay valid.
    static const std::vector<engine::Prefab> made = [] {
        std::vector<engine::Prefab> weapons;
        for (int id = 1; id <= 50; ++id) {
            // The id is captured by value: each builder keeps its own number after the loop
            // variable has moved on.
            weapons.emplace_back("Weapon_" + std::to_string(id), [id](engine::GameObject& root) {
                auto* weapon = root.AddComponent<Weapon>();
                weapon->bullet = &Effect("Shot_" + std::to_string(id));
                weapon->hitAnim = &Effect("Hit_" + std::to_string(id));
                weapon->effectAnims.push_back(&Effect("Effect_" + std::to_string(id)));
            });
        }
        return weapons;
    }();
    static const std::vector<const engine::Prefab*> all = [] {
        std::vector<const engine::Prefab*> pointers;
        for (const engine::Prefab& prefab : made) pointers.push_back(&prefab);
        return pointers;
    }();
    return all;
}

// The map is keyed by the bare figure, while the prefab is named with the monster prefix: asking
// for bat yields a prefab called Monster_bat, which is also the pool key the tests look for.
const engine::Prefab& Figure(const std::string& figure) {
    static std::map<std::string, engine::Prefab> made;
    auto found = made.find(figure);
    if (found == made.end()) {
        found = made.emplace(figure, engine::Prefab(std::string(BornPlane::kMonsterPrefix) + figure, [](engine::GameObject& root) {
                         engine::GameObject::Create("Body", &root);
                         root.AddComponent<EnemyController>();
                     })).first;
    }
    return found->second;
}

class VfxPreviewManagerTest : public ConfigTablesTest {
protected:
    // The arena is an optional so that it can be built here, after the base set-up and the test
    // tables. As a plain member it would be constructed with the fixture, before either of them.
    void SetUp() override {
        ConfigTablesTest::SetUp();
        UseOwnTables({{"cfg_monster.json", kMonsters}, {"cfg_battle.json", kBattles}, {"cfg_challenge.json", kChallenges}});
        arena.emplace(world);
        home = engine::GameObject::Create("WeaponManager")->AddComponent<WeaponManager>();
        // The weapons owned at home. The 4 comes back as the level of an equipped weapon, which
        // tells it apart from an extra with its fixed level.
        for (int id : {3, 5, 9, 12}) home->weapons.push_back(WeaponMeta{id, 4, 2});
    }

    // Slots, extras, mode and map must be set before this call, because the frame stepped at its
    // end is when the preparation has to be done.
    VfxPreviewManager& Start() {
        engine::GameObject* object = engine::GameObject::Create("VfxPreviewManager");
        // The child exists before the component is added, so it is there for whatever the
        // component does on creation or in its first frame.
        engine::GameObject::Create("Stage", object);
        auto* preview = object->AddComponent<VfxPreviewManager>();
        for (const char* figure : {"bat", "stone", "ogre"}) preview->monsterTemplates.push_back(&Figure(figure));
        preview->weaponTemplates = WeaponTemplates();
        world.StepFrames(1);
        return *preview;
    }

    // Copies under the stage by pool key.
    static std::map<std::string, int> Warmed(const VfxPreviewManager& preview, bool active) {
        // Counts direct children of the stage by pool key, taking only those whose own active flag
        // matches. That separates the hidden monster copies from the effects left showing.
        std::map<std::string, int> copies;
        for (int i = 0; i < preview.stage->childCount(); ++i) {
            const engine::GameObject* copy = preview.stage->GetChild(i)->gameObject();
            if (copy->activeSelf() == active)
                ++copies[std::string(ObjectPoolManager::PoolKey(copy->name()))];
        }
        return copies;
    }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const WeaponMeta& weapon : arena->game->weapons) ids.push_back(weapon.cfgId);
        return ids;
    }

    test::World world;
    std::optional<Arena> arena;
    WeaponManager* home = nullptr;
};

// Empty slots hold 0 and are skipped without ending the list: 9, 3, 0, 12 gives 9, 3, 12.
TEST_F(VfxPreviewManagerTest, TheWeaponListTakesTheFilledSlotsInOrderThenTheExtrasUpToSix) {
    home->weaponEquiped = {9, 3, 0, 12, 0, 0};
    arena->game->weaponList = {0, 0, 0, 0, 0, 0};
    Start();
    EXPECT_EQ(Ids(), (std::vector<int>{9, 3, 12}));
    EXPECT_EQ(arena->game->weapons[0].level, 4);
}

// Four filled slots leave room for two extras, so 20 and 21 get in and 22, 23 and 24 are dropped.
// Index 4 is therefore the first extra, whose level and card come from the constants and not from
// home.
TEST_F(VfxPreviewManagerTest, EquippedAndExtraWeaponsTogetherStopAtSix) {
    home->weaponEquiped = {9, 3, 5, 12, 0, 0};
    arena->game->weaponList = {20, 21, 22, 0, 23, 24};
    Start();
    EXPECT_EQ(Ids(), (std::vector<int>{9, 3, 5, 12, 20, 21}));
    EXPECT_EQ(arena->game->weapons[4].level, VfxPreviewManager::kExtraLevel);
    EXPECT_EQ(arena->game->weapons[4].card, VfxPreviewManager::kExtraCard);
}

// The lookup returns the template itself, not the pooled copy, and null for a figure without one.
// The exact map comparison also proves that ogre was not copied.
TEST_F(VfxPreviewManagerTest, EachFigureOfTheMapIsPooledOnceAndFoundByItsFigure) {
    VfxPreviewManager& preview = Start();
    EXPECT_EQ(preview.GetMonsterObj("bat"), &Figure("bat"));
    EXPECT_EQ(preview.GetMonsterObj("wolf"), nullptr);
    EXPECT_EQ(Warmed(preview, false), (std::map<std::string, int>{{"Monster_bat", 1}, {"Monster_stone", 1}}));
    EXPECT_TRUE(arena->pool->CheckPrefabs("Monster_stone"));
}

// Three weapons with three effects each make nine keys, one copy of each. Weapon 21 is an extra
// that home does not own, so warming covers both sources of the list.
TEST_F(VfxPreviewManagerTest, EveryWeaponsShotHitAndEffectsAreWarmedAndLeftShowing) {
    home->weaponEquiped = {9, 0, 3, 0, 0, 0};
    arena->game->weaponList = {0, 21, 0, 0, 0, 0};
    VfxPreviewManager& preview = Start();
    std::map<std::string, int> expected;
    for (const char* id : {"9", "3", "21"})
        for (const char* kind : {"Shot_", "Hit_", "Effect_"}) expected[std::string(kind) + id] = 1;
    EXPECT_EQ(Warmed(preview, true), expected);
    EXPECT_TRUE(arena->pool->CheckPrefabs("Shot_21"));
}

// The opponent's ids are those of challenge row 1. They are warmed alongside the hero's 5, but
// must not slip into the game's weapon list.
TEST_F(VfxPreviewManagerTest, ADuelWarmsTheOpponentsFirstSixWeaponsTooButArmsOnlyTheHeros) {
    home->weaponEquiped = {5, 0, 0, 0, 0, 0};
    arena->game->mode = BattleMode::Duel;
    arena->game->map = 1;
    VfxPreviewManager& preview = Start();
    EXPECT_EQ(Ids(), (std::vector<int>{5}));
    const std::map<std::string, int> warmed = Warmed(preview, true);
    // Counting a key in a map gives 0 or 1, so this asks whether the shot was warmed and not how
    // many copies there are.
    for (int id : {7, 8, 9, 10, 11, 12, 5}) EXPECT_EQ(warmed.count("Shot_" + std::to_string(id)), 1u) << id;
    EXPECT_EQ(warmed.count("Shot_13"), 0u) << "only six opponent weapons";
}

}  // namespace
