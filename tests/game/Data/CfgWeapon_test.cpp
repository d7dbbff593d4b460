#include "Data/CfgWeapon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ConfigTablesTest.h"
#include "engine/core/Random.h"

namespace {

using CfgWeaponTest = ConfigTablesTest;

TEST_F(CfgWeaponTest, GetDescGivesTheLineOfAStar) {
    struct Case {
        std::string_view code;
        int id;
        int quality;
        std::string line;
    };
    const Case cases[] = {
        {"en", 1, 1, "Fires <sprite index=11> bolts"},
        {"en", 1, 3, "<sprite index=0> and <sprite index=2>, not # nor #x, <sprite index=9><sprite index=1>"},
        {"en", 1, 5, "fifth en"},
        {"fr", 1, 1, "Tire <sprite index=1> fois"},
        {"de", 1, 1, "first de"},
        // The even stars raise attack by the "ATK" term and need no row.
        {"en", 1, 2, "Attack+10%"},
        {"en", 1, 4, "Attack+15%"},
        {"en", 99, 4, "Attack+15%"},
        {"en", 99, 6, "Attack+20%"},
        {"fr", 99, 2, "Attaque+10%"},
        {"en", 99, 1, ""},
        {"en", 1, 0, ""},
        {"en", 1, 7, ""},
        {"en", 1, -1, ""},
        {ConfigTablesTest::kUnknownCode, 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " weapon " << c.id << " star " << c.quality);
        UseLanguage(c.code);
        EXPECT_EQ(CfgWeapon::Instance().GetDesc(c.id, c.quality), c.line);
    }
}

TEST_F(CfgWeaponTest, GetAtkGrowsByLevelInTheBandsOfEachLevel) {
    // Weapon 1: atk 12, growth 4. The values are the single-precision products, multiplied in
    // order; at 44, 45 and 59 a double product, the reverse order or 1.9f would differ.
    struct Case {
        int level;
        float atk;
    };
    const Case cases[] = {
        {1, 12.0f},         {9, 44.0f},          {10, 68.6399994f},   {24, 148.720001f},
        {25, 190.080002f},  {44, 323.839996f},   {45, 446.5f},        {59, 579.500061f},
        {60, 682.000061f},  {79, 891.0f},        {80, 1189.0f},       {0, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(CfgWeapon::Instance().GetAtk(1, c.level), c.atk);
    }
}

TEST_F(CfgWeaponTest, GetRandomWeaponIdPicksAmongTheOpenWeaponsOfTheQuality) {
    struct Case {
        int quality;
        int level;
        std::set<int> picks;
    };
    const Case cases[] = {
        {1, 10, {1, 3, 4}},
        {2, 5, {2}},
        {1, 9, {1, 4}},
        {2, 4, {0}},  // no weapon of the quality is open yet
        {4, 100, {0}},
    };
    // Cases take turns, so a pick left over from the call before would show up in the next one.
    engine::Random::InitState(7);
    std::vector<std::set<int>> seen(std::size(cases));
    for (int round = 0; round < 100; ++round) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            seen[i].insert(CfgWeapon::Instance().GetRandomWeaponId(cases[i].quality, cases[i].level));
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "quality " << cases[i].quality << " level " << cases[i].level);
        EXPECT_EQ(seen[i], cases[i].picks);
    }
}

}  // namespace
