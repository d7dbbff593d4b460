// The weapon collection on the home island: cards that create a weapon or pile onto it, the
// slots new weapons take by the star level, the forge task's step per grant, and the red mark.
#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "Data/CfgTask.h"
#include "Data/CfgWeaponLevel.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "Managers/WeaponManager.h"
#include "Scenes/SceneNames.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "support/GameSceneTest.h"

namespace {

using Slots = std::array<int, WeaponManager::kSlots>;

class WeaponManagerTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        engine::SaveStore& store = GameSaveStore();
        // The finished guide and the empty purse are written before the scene opens, so that the
        // island starts from them and not from a fresh game's tutorial.
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::pence.Save(store, engine::BigDecimal(0));
        Open(SceneNames::home);
        weapons = WeaponManager::Instance();
        home = HomeManager::Instance();
        hud = UIHomeManager::Instance();
        ASSERT_TRUE(weapons && home && hud);
        // Whatever the opened island granted is removed, and a 0 in each slot means it is empty.
        weapons->weapons.clear();
        weapons->weaponEquiped = {};
    }
    bool Marked() const { return hud->markRedWeapon->activeSelf(); }

    WeaponManager* weapons = nullptr;
    HomeManager* home = nullptr;
    UIHomeManager* hud = nullptr;
};

struct SlotCase {
    int starLevel;
    int granted;  // weapons 1, 2, ... granted in turn
    Slots slots;
};

// Slots are numbered from 0 and fill from the left; slot 4 opens at star level 11 and slot 5 at
// 16. At level 10 weapons 1 to 4 take slots 0 to 3 and the fifth is owned without a slot. At level
// 16 six weapons fill the row and the seventh is left over.
TEST_F(WeaponManagerTest, ANewWeaponTakesTheFirstOpenEmptySlot) {
    const SlotCase cases[] = {
        {1, 1, {1, 0, 0, 0, 0, 0}},
        {1, 3, {1, 2, 3, 0, 0, 0}},
        {10, 5, {1, 2, 3, 4, 0, 0}},  // slot 4 is shut until level 11: the fifth waits
        {11, 6, {1, 2, 3, 4, 5, 0}},
        {16, 7, {1, 2, 3, 4, 5, 6}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.starLevel);
        // Both are reset, because a weapon still owned would only gain a card and a slot still
        // filled would shift the others.
        weapons->weapons.clear();
        weapons->weaponEquiped = {};
        home->level = c.starLevel;
        for (int id = 1; id <= c.granted; ++id) weapons->AddCard(id, 1);
        EXPECT_EQ(weapons->weaponEquiped, c.slots);
        EXPECT_EQ(weapons->weapons.size(), static_cast<std::size_t>(c.granted)) << "unequipped ones are owned too";
    }
}

TEST_F(WeaponManagerTest, LaterCardsPileOntoTheOwnedWeaponAndEachGrantIsOneForgeStep) {
    const int row = CfgTask::Instance().GetIdByType(WeaponManager::kForgeTaskType);
    ASSERT_NE(row, 0);
    TaskManager* tasks = TaskManager::Instance();
    tasks->tasks.clear();
    tasks->InitTask(row);
    tasks->tasks.front().max = "5";  // room to count more than one grant
    // Cleared first, so that finding it true below shows that the grant itself raised it.
    FabManager::Instance()->isWeaponChanged = false;

    weapons->AddCard(7, 12);
    ASSERT_NE(weapons->GetWeaponMeta(7), nullptr);
    // A new weapon starts at level 1 and keeps all 12 cards of the grant; none is used up in
    // creating it. The second grant adds 30 to the same entry, which gives 42.
    EXPECT_EQ(*weapons->GetWeaponMeta(7), (WeaponMeta{7, 1, 12}));
    EXPECT_EQ(tasks->tasks.front().current, "1");
    EXPECT_TRUE(FabManager::Instance()->isWeaponChanged);

    weapons->AddCard(7, 30);
    EXPECT_EQ(weapons->weapons.size(), 1u);
    EXPECT_EQ(weapons->GetWeaponMeta(7)->card, 42);
    EXPECT_EQ(tasks->tasks.front().current, "2") << "one step however many cards";
    EXPECT_TRUE(weapons->IsWeaponEquiped(7));
    EXPECT_FALSE(weapons->IsWeaponEquiped(8));
    EXPECT_EQ(weapons->GetWeaponMeta(8), nullptr);
}

struct MarkCase {
    const char* name;
    int starLevel;
    // The other five slots stay empty in each case.
    WeaponMeta equipped;  // in slot 0
    int copperShort;      // below the step's price
    bool marked;
};

TEST_F(WeaponManagerTest, TheRedMarkShowsALevelUpWithinReachOrAnOpenEmptySlot) {
    const WeaponLevelData* first = CfgWeaponLevel::Instance().GetData(1);
    ASSERT_NE(first, nullptr);
    // At star level 5 slots 1 to 3 are empty, yet the short cases expect no mark: empty slots
    // among the first four don't raise it. In the last two cases the weapon has no cards, so the
    // mark can only come from an empty slot that opens at 11 or 16.
    const MarkCase cases[] = {
        {"enough cards and copper", 5, {1, 1, first->card}, 0, true},
        {"a card short", 5, {1, 1, first->card - 1}, 0, false},
        {"copper short", 5, {1, 1, first->card}, 1, false},
        {"at the top level", 5, {1, WeaponManager::kMaxLevel, 100000}, 0, false},
        {"slot 4 open and empty", 11, {1, 1, 0}, 0, true},
        {"slot 5 open and empty", 16, {1, 1, 0}, 0, true},
    };
    UIHomeManager::SetBtnAvailable(hud->btnEquip.get(), true);
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        home->level = c.starLevel;
        weapons->weapons = {c.equipped};
        weapons->weaponEquiped = {c.equipped.cfgId, 0, 0, 0, 0, 0};
        // The row is capped at 99, so the top-level case also has a price to set the copper from.
        // It then has cards and copper in plenty, and only its level keeps the mark off.
        const WeaponLevelData* step = CfgWeaponLevel::Instance().GetData(std::min(c.equipped.level, 99));
        home->copper = engine::BigDecimal(step->copper - c.copperShort);
        weapons->CheckWeaponRedMark();
        EXPECT_EQ(Marked(), c.marked);
    }
}

TEST_F(WeaponManagerTest, EarningTheMissingCopperTurnsTheRedMarkOn) {
    UIHomeManager::SetBtnAvailable(hud->btnEquip.get(), true);
    const WeaponLevelData* first = CfgWeaponLevel::Instance().GetData(1);
    ASSERT_NE(first, nullptr);
    home->level = 5;
    weapons->weapons = {WeaponMeta{1, 1, first->card}};
    weapons->weaponEquiped = {1, 0, 0, 0, 0, 0};
    home->copper = engine::BigDecimal(first->copper - 1);
    weapons->CheckWeaponRedMark();
    ASSERT_FALSE(Marked());
    // One copper closes the gap to the price exactly. The mark is not checked by hand again, so
    // UpdateCopper has to bring the check about itself.
    home->UpdateCopper(engine::BigDecimal(1));
    EXPECT_TRUE(Marked());
}

// At star level 16 with all slots empty the mark would come on if the button were available. With
// it unavailable the check returns without touching the mark.
TEST_F(WeaponManagerTest, TheRedMarkKeepsItsStateWhileTheEquipButtonIsUnavailable) {
    UIHomeManager::SetBtnAvailable(hud->btnEquip.get(), false);
    hud->markRedWeapon->SetActive(false);
    home->level = 16;
    weapons->CheckWeaponRedMark();
    EXPECT_FALSE(Marked());
}

struct LevelUpCase {
    const char* name;
    WeaponMeta weapon;
    // Negative values give more than the step needs: -5 is five cards to spare.
    int cardsShort;   // below the step's cards
    int copperShort;  // below the step's price
    bool levels;
};

// A step pays the weapon's own cards and the copper of its row, and counts for the level-up
// task; short of either, or at the top level, nothing changes.
TEST_F(WeaponManagerTest, ALevelUpPaysItsCardsAndCopperAndCountsOnceForTheTask) {
    const int row = CfgTask::Instance().GetIdByType(WeaponManager::kLevelUpTaskType);
    ASSERT_NE(row, 0);
    TaskManager* tasks = TaskManager::Instance();
    const LevelUpCase cases[] = {
        {"first level", {3, 1, 0}, 0, 0, true},
        {"cards to spare", {3, 37, 0}, -5, -100, true},
        {"the last step", {3, WeaponManager::kMaxLevel - 1, 0}, 0, 0, true},
        {"a card short", {3, 20, 0}, 1, 0, false},
        {"a copper short", {3, 20, 0}, 0, 1, false},
        {"at the top level", {3, WeaponManager::kMaxLevel, 500}, 0, 0, false},
    };
    for (const LevelUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Null at the top level, where there is no step to pay for; the weapon then keeps its 500
        // cards and the copper is set to a plain 1000.
        const WeaponLevelData* step = WeaponManager::NextStep(c.weapon);
        WeaponMeta weapon = c.weapon;
        if (step) weapon.card = step->card - c.cardsShort;
        const int price = step ? step->copper - c.copperShort : 1000;
        weapons->weapons = {weapon};
        home->copper = engine::BigDecimal(price);
        tasks->tasks.clear();
        tasks->InitTask(row);
        // A higher target keeps the task open, so its progress can be read as a count of the
        // level-ups.
        tasks->tasks.front().max = "5";

        EXPECT_EQ(weapons->LevelUp(3), c.levels);
        const WeaponMeta& after = *weapons->GetWeaponMeta(3);
        // A refused step must leave all three untouched: the weapon, the copper and the task's
        // progress. A partial payment would show up here.
        if (!c.levels) {
            EXPECT_EQ(after, weapon);
            EXPECT_EQ(home->copper, engine::BigDecimal(price));
            EXPECT_EQ(tasks->tasks.front().current, "0");
            continue;
        }
        EXPECT_EQ(after.level, weapon.level + 1);
        // Only the step's cost is taken and the surplus stays: with 5 cards and 100 copper to
        // spare, exactly those are left.
        EXPECT_EQ(after.card, weapon.card - step->card);
        EXPECT_EQ(home->copper, engine::BigDecimal(price - step->copper));
        EXPECT_EQ(tasks->tasks.front().current, "1");
    }
    EXPECT_EQ(WeaponManager::NextStep(WeaponMeta{3, WeaponManager::kMaxLevel, 0}), nullptr) << "no step past the top";
}

TEST_F(WeaponManagerTest, EveryLevelBelowTheTopHasACostThatGrows) {
    // Starting from 0 makes the first price positive as well. Each later price must be strictly
    // higher than the one before, while card costs need only be above 0.
    int copper = 0;
    for (int level = 1; level < WeaponManager::kMaxLevel; ++level) {
        SCOPED_TRACE(level);
        const WeaponLevelData* step = WeaponManager::NextStep(WeaponMeta{1, level, 0});
        ASSERT_NE(step, nullptr);
        EXPECT_GT(step->card, 0);
        EXPECT_GT(step->copper, copper);
        copper = step->copper;
    }
}

TEST_F(WeaponManagerTest, EquippingMovesAWeaponAndTheHighestLevelIsKnown) {
    weapons->weapons = {WeaponMeta{4, 12, 0}, WeaponMeta{9, 30, 0}};
    weapons->weaponEquiped = {4, 0, 9, 0, 0, 0};
    FabManager::Instance()->isWeaponChanged = false;
    // Weapon 4 leaves slot 0 when it goes into slot 3, so it never fills two slots, and weapon 9
    // stays where it was.
    weapons->Equip(3, 4);
    EXPECT_EQ(weapons->weaponEquiped, (Slots{0, 0, 9, 4, 0, 0})) << "one slot a weapon";
    EXPECT_TRUE(FabManager::Instance()->isWeaponChanged);
    EXPECT_EQ(weapons->FirstOpenEmptySlot(1), 0);
    // Written directly to fill slots 0 to 3; the repeated ids don't matter to the search, which
    // looks for a 0 in an open slot. It gives -1 at star level 10 and slot 4 at 11.
    weapons->weaponEquiped = {4, 9, 4, 9, 0, 0};
    EXPECT_EQ(weapons->FirstOpenEmptySlot(10), -1) << "slot 4 is shut at star level 10";
    EXPECT_EQ(weapons->FirstOpenEmptySlot(11), 4);
    EXPECT_EQ(weapons->GetMaxLevel(), 30);
    weapons->weapons.clear();
    // With no weapon owned the highest level is 0, below the level 1 a new weapon starts at.
    EXPECT_EQ(weapons->GetMaxLevel(), 0);
}

}  // namespace
