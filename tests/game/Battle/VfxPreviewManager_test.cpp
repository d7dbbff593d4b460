// The battle's preparation: the weapon list from the equip slots and the scene's extras (never
// more than six), and one pooled copy of each monster figure the map uses, found by its figure.
#include "Battle/VfxPreviewManager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Battle/BornPlane.h"
#include "Managers/WeaponManager.h"
#include "UnitArena.h"
#include "game/Data/ConfigTablesTest.h"

namespace {

using unit_arena::Arena;

constexpr const char* kMonsters = R"({
  "2": {"id": 2, "figure": "bat", "type": 0, "hpInit": 12, "interval": 1, "atkInterval": 1, "range": 2, "actType": 1},
  "4": {"id": 4, "figure": "stone", "type": 0, "hpInit": 30, "interval": 1, "atkInterval": 1, "range": 2, "actType": 1}
})";
constexpr const char* kBattles = R"({
  "1": {"id": 1, "wave": 1, "round": 1, "monsterId": "4", "count": "2", "map": 1},
  "2": {"id": 2, "wave": 1, "round": 2, "monsterId": "2", "count": "2", "map": 1},
  "3": {"id": 3, "wave": 2, "round": 1, "monsterId": "4", "count": "3", "map": 1}
})";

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
    void SetUp() override {
        ConfigTablesTest::SetUp();
        UseOwnTables({{"cfg_monster.json", kMonsters}, {"cfg_battle.json", kBattles}});
        arena.emplace(world);
        home = engine::GameObject::Create("WeaponManager")->AddComponent<WeaponManager>();
        for (int id : {3, 5, 9, 12}) home->weapons.push_back(WeaponMeta{id, 4, 2});
    }

    VfxPreviewManager& Start() {
        engine::GameObject* object = engine::GameObject::Create("VfxPreviewManager");
        engine::GameObject::Create("Stage", object);
        auto* preview = object->AddComponent<VfxPreviewManager>();
        for (const char* figure : {"bat", "stone", "ogre"}) preview->monsterTemplates.push_back(&Figure(figure));
        world.StepFrames(1);
        return *preview;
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

TEST_F(VfxPreviewManagerTest, TheWeaponListTakesTheFilledSlotsInOrderThenTheExtrasUpToSix) {
    home->weaponEquiped = {9, 3, 0, 12, 0, 0};
    arena->game->weaponList = {0, 0, 0, 0, 0, 0};
    Start();
    EXPECT_EQ(Ids(), (std::vector<int>{9, 3, 12}));
    EXPECT_EQ(arena->game->weapons[0].level, 4);
}

TEST_F(VfxPreviewManagerTest, EquippedAndExtraWeaponsTogetherStopAtSix) {
    home->weaponEquiped = {9, 3, 5, 12, 0, 0};
    arena->game->weaponList = {20, 21, 22, 0, 23, 24};
    Start();
    EXPECT_EQ(Ids(), (std::vector<int>{9, 3, 5, 12, 20, 21}));
    EXPECT_EQ(arena->game->weapons[4].level, VfxPreviewManager::kExtraLevel);
    EXPECT_EQ(arena->game->weapons[4].card, VfxPreviewManager::kExtraCard);
}

TEST_F(VfxPreviewManagerTest, EachFigureOfTheMapIsPooledOnceAndFoundByItsFigure) {
    VfxPreviewManager& preview = Start();
    EXPECT_EQ(preview.GetMonsterObj("bat"), &Figure("bat"));
    EXPECT_EQ(preview.GetMonsterObj("wolf"), nullptr);
    std::map<std::string, int> copies;
    for (int i = 0; i < preview.stage->childCount(); ++i) {
        engine::GameObject* copy = preview.stage->GetChild(i)->gameObject();
        EXPECT_FALSE(copy->activeSelf());
        ++copies[std::string(ObjectPoolManager::PoolKey(copy->name()))];
    }
    EXPECT_EQ(copies, (std::map<std::string, int>{{"Monster_bat", 1}, {"Monster_stone", 1}}));
    EXPECT_TRUE(arena->pool->CheckPrefabs("Monster_stone"));
}

}  // namespace
