/*
 * Checks how the hero's attack and health are put together, how they change in battle, and what
 * each clothing trait adds. HeroArena supplies the record, the wardrobe and the battle that the
 * stats come from. Those inputs have to be filled in before MakeHero, because the frame it steps
 * is when the hero reads them. Later changes go through the hero's own methods, and the tests
 * compare the results with sums worked out by hand. The last two tests use ClothController without
 * a hero.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Battle/HeroArena.h"

namespace {

using unit_arena::HeroArena;

// One set of gear and the stats it must give. In tech and partner the first number goes to attack
// and the second to health; tech values are flat amounts, partner values are fractions.
struct Gear {
    const char* name;
    BattleMode mode;
    std::array<float, 2> tech;
    std::array<float, 2> partner;
    int clothAtk, clothHp;
    float atkBonus, hpBonus;
    const char* equipList;  // engine kinds worn from the test list
    // Flat parts are summed first, then multiplied by one plus the summed fractions. For Geared,
    // attack is (10 + 10 + 5) * (1 + 0.5 + 0.1) = 40 and health is (400 + 50 + 30) * (1 + 0.25 +
    // 0.2) = 696. A duel multiplies health by 200, giving 139200, and leaves attack alone.
    float atk, hpMax, hp;

    // Lets the test library print a failing case by its name instead of its raw bytes.
    friend void PrintTo(const Gear& g, std::ostream* os) { *os << g.name; }
};

// Holds only the world, since the arena needs the battle mode of the case and so is built in the
// test body.
class HeroStatsTest : public ::testing::TestWithParam<Gear> {
protected:
    test::World world;
};

// The hero row gives attack 10 and health 400.
INSTANTIATE_TEST_SUITE_P(
    Heroes, HeroStatsTest,
    ::testing::Values(Gear{"Bare", BattleMode::Stage, {0, 0}, {0, 0}, 0, 0, 0, 0, "", 10, 400, 400},
                      Gear{"Geared", BattleMode::Stage, {10, 50}, {0.1f, 0.2f}, 5, 30, 0.5f, 0.25f, "", 40, 696, 696},
                      Gear{"GearedDuel", BattleMode::Duel, {10, 50}, {0.1f, 0.2f}, 5, 30, 0.5f, 0.25f, "", 40,
                           139200, 139200},
                      // Kind 1 (part 1) adds 2 attack, kind 5 (part 2) 2 current health; kind 2 shares
                      // part 1 and replaces kind 1 there, adding its own 2 too; 0 and junk add nothing.
                      Gear{"Engines", BattleMode::Stage, {0, 0}, {0, 0}, 0, 0, 0, 0, "1;5;0;x;-3", 12, 400, 402},
                      Gear{"SameEngineTwice", BattleMode::Stage, {0, 0}, {0, 0}, 0, 0, 0, 0, "1;2", 14, 400, 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(HeroStatsTest, TheHeroTakesItsStatsFromTheRowTheGearTheTechTreeAndThePartners) {
    const Gear& gear = GetParam();
    HeroArena heroes(world, gear.mode);
    heroes.record->techValues = gear.tech;
    heroes.record->partnerValues = gear.partner;
    heroes.wardrobe->atk = gear.clothAtk;
    heroes.wardrobe->hp = gear.clothHp;
    heroes.wardrobe->atkBonus = gear.atkBonus;
    heroes.wardrobe->hpBonus = gear.hpBonus;
    heroes.wardrobe->defend = 0.3f;
    heroes.arena.game->equipList = gear.equipList;
    // Everything above must be set by now: the hero takes its stats during this call, so a later
    // change to the record or wardrobe would not be in the checks below.
    PlayerController* hero = heroes.MakeHero();
    EXPECT_FLOAT_EQ(hero->atk, gear.atk);
    EXPECT_FLOAT_EQ(hero->hpMax, gear.hpMax);
    EXPECT_FLOAT_EQ(hero->hp, gear.hp);
    EXPECT_FLOAT_EQ(hero->defBonus, 0.3f);
    EXPECT_EQ(heroes.arena.game->player.get(), hero);
}

class HeroTest : public ::testing::Test {
protected:
    test::World world;
    // Must follow the world, to which it keeps a reference.
    HeroArena heroes{world};
};

TEST_F(HeroTest, AFallingHealthBonusLowersTheMaximumButTakesNoHealth) {
    PlayerController* hero = heroes.MakeHero();
    hero->hpBonus = 0.5f;
    // The maximum goes from 400 to 400 * 1.5 = 600, and current health gains the same 200. The
    // second call takes the 200 off the maximum only.
    hero->CalculateHp();
    EXPECT_FLOAT_EQ(hero->hpMax, 600);
    EXPECT_FLOAT_EQ(hero->hp, 600);
    hero->hpBonus = 0;
    hero->CalculateHp();
    EXPECT_FLOAT_EQ(hero->hpMax, 400);
    EXPECT_FLOAT_EQ(hero->hp, 600) << "health may stand above the new maximum";
}

TEST_F(HeroTest, RaisingTheHerosAttackRaisesEveryWeaponsAttack) {
    PlayerController* hero = heroes.MakeHero();
    Weapon* weapon = heroes.Arm(hero, 1, 1);
    ASSERT_NE(weapon, nullptr);
    // A weapon's attack is its own value, 7 here, plus the hero's. Raising the hero by half takes
    // it from 10 to 15 and the weapon from 17 to 22, so the weapon already on the rack has to be
    // updated too.
    EXPECT_FLOAT_EQ(weapon->atk, 7 + 10);
    hero->UpdateAtk(0.5f);
    EXPECT_FLOAT_EQ(hero->atk, 15);
    EXPECT_FLOAT_EQ(weapon->atk, 7 + 15);
}

TEST_F(HeroTest, TheStartSequenceLiftsTheMoveLockAndArmsTheBattlesWeaponsAfterOneAndAHalfSeconds) {
    heroes.arena.game->weapons = {WeaponMeta{1, 1, 0}, WeaponMeta{2, 60, 0}};
    // The lock and the weapon list are set before the hero exists, so that its start sequence
    // finds them.
    heroes.arena.game->moveLock = true;
    PlayerController* hero = heroes.MakeHero();
    // MakeHero has already stepped one frame, so this stops at about 1.43 s, just before the
    // sequence ends; the next 0.2 s carry it past 1.5 s.
    world.Step(1.4f);
    EXPECT_TRUE(heroes.arena.game->moveLock);
    EXPECT_TRUE(HeroArena::RackOf(hero).weaponList.empty());
    world.Step(0.2f);
    EXPECT_FALSE(heroes.arena.game->moveLock);
    ASSERT_EQ(HeroArena::RackOf(hero).weaponList.size(), 2u);
}

TEST_F(HeroTest, BeingHurtCountsTheHealthLostInTheRaid) {
    PlayerController* hero = heroes.MakeHero();
    hero->Hurt(30, DmgSourceType::Enemy, ElementType::Non, 0, false);
    // The second hit shows that hurtRaid adds up: 30 + 20 = 50, the same amount that is missing
    // from the 400 health.
    hero->Hurt(20, DmgSourceType::Enemy, ElementType::Non, 0, false);
    EXPECT_FLOAT_EQ(hero->hurtRaid, 50);
    EXPECT_FLOAT_EQ(hero->hp, 350);
}


TEST(ClothControllerTest, EachTraitAddsToItsOwnStat) {
    test::World world;
    struct Case {
        int id;
        // A pointer to a member lets one loop check three different stats.
        float ClothController::*stat;
        float added;
    };
    for (const Case& c : {Case{0, &ClothController::atkBonus, 0.15f}, Case{1, &ClothController::atkBonus, 0.1f},
                          Case{2, &ClothController::atkBonus, 0.15f}, Case{3, &ClothController::hpBonus, 0.1f},
                          Case{4, &ClothController::hpBonus, 0.15f}, Case{5, &ClothController::hpBonus, 0.2f},
                          Case{6, &ClothController::defend, 0.1f}}) {
        // A new component for each row makes the stat start from zero, so the value read is
        // exactly what this one trait added.
        ClothController* cloth = engine::GameObject::Create("Cloth")->AddComponent<ClothController>();
        cloth->AddCrt(c.id);
        EXPECT_FLOAT_EQ(cloth->*c.stat, c.added) << c.id;
    }
    struct Fraction {
        int id;
        int index;
        float added;
        // Picks one array entry out of the bonuses. It is a plain function pointer, so the lambdas
        // given to it must not capture anything.
        float (*read)(const GearBonuses&, int);
    };
    const auto elementAtk = [](const GearBonuses& b, int i) { return b.elementAtks[i]; };
    const auto elementSpeed = [](const GearBonuses& b, int i) { return b.elementSpeeds[i]; };
    const auto elementCrit = [](const GearBonuses& b, int i) { return b.elementCrits[i]; };
    const auto elementRecover = [](const GearBonuses& b, int i) { return b.elementRecovers[i]; };
    const auto tagAtk = [](const GearBonuses& b, int i) { return b.tagAtks[i]; };
    const auto tagSpeed = [](const GearBonuses& b, int i) { return b.tagSpeeds[i]; };
    const auto tagCrit = [](const GearBonuses& b, int i) { return b.tagCrits[i]; };
    const auto tagRecover = [](const GearBonuses& b, int i) { return b.tagRecovers[i]; };
    // The rows sample the places where one table gives way to another or starts again. Traits 7
    // and 14 reach the first and last entries of elementAtks, while the neighbours 50 and 51 land
    // in tagSpeeds at 7 and 0.
    for (const Fraction& f : {Fraction{7, 0, 0.15f, elementAtk}, Fraction{14, 3, 0.2f, elementAtk},
                              Fraction{16, 1, 0.1f, elementSpeed}, Fraction{22, 3, 0.15f, elementCrit},
                              Fraction{23, 0, 0.2f, elementRecover}, Fraction{27, 0, 0.1f, tagAtk},
                              Fraction{42, 7, 0.15f, tagAtk}, Fraction{50, 7, 0.1f, tagSpeed},
                              Fraction{51, 0, 0.2f, tagSpeed}, Fraction{66, 7, 0.15f, tagCrit},
                              Fraction{74, 7, 0.15f, tagRecover}}) {
        ClothController* cloth = engine::GameObject::Create("Cloth")->AddComponent<ClothController>();
        cloth->AddCrt(f.id);
        EXPECT_FLOAT_EQ(f.read(cloth->bonuses(), f.index), f.added) << f.id;
    }
    ClothController* cloth = engine::GameObject::Create("Cloth")->AddComponent<ClothController>();
    // The highest trait tested above is 74, so 75 and -1 lie just outside the range and must
    // change nothing. tagRecovers is the table compared because 74 writes to its last entry, next
    // to where 75 would fall.
    cloth->AddCrt(75);
    cloth->AddCrt(-1);
    EXPECT_EQ(cloth->atkBonus + cloth->hpBonus + cloth->defend, 0);
    EXPECT_EQ(cloth->bonuses().tagRecovers, (std::array<float, 8>{}));
}

TEST(ClothControllerTest, TheHeroSharesTheWardrobesWeaponBonusesInsteadOfCopyingThem) {
    test::World world;
    ClothManager* wardrobe = engine::GameObject::Create("ClothManager")->AddComponent<ClothManager>();
    ClothController* cloth = engine::GameObject::Create("Cloth")->AddComponent<ClothController>();
    cloth->InitPlayer();
    // The wardrobe changes after InitPlayer on purpose: a copy taken there would still hold the
    // old value.
    wardrobe->bonuses.tagSpeeds[1] = 0.4f;
    EXPECT_FLOAT_EQ(cloth->bonuses().tagSpeeds[1], 0.4f);
}

}  // namespace
