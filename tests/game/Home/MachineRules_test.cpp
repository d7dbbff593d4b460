/*
 * Checks the machine rules as plain functions, without a scene: numbering, star and cap steps, and
 * the price and pay formulas. The formulas are templates on the number type, so the last test
 * evaluates them in double and in BigDecimal and compares the two results. The tests share no
 * state and can run in any order.
 */
#include "Home/MachineRules.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/math/BigDecimal.h"

namespace {

using engine::BigDecimal;

TEST(MachineRules, NumbersEveryMachineOnceAndBack) {
    std::set<int> numbers;
    for (int raw = -1; raw <= 4; ++raw) {
        for (int index = -1; index <= 4; ++index) {
            if (!MachineRules::IsMachine(raw, index)) continue;
            const int machine = MachineRules::Number(raw, index);
            EXPECT_EQ(MachineRules::RawKind(machine), raw) << machine;
            EXPECT_EQ(MachineRules::Index(machine), index) << machine;
            numbers.insert(machine);
        }
    }
    // A set drops duplicates, so its size equals kMachines only when no two accepted pairs share a
    // number. With 1 as the smallest and kMachines as the largest, the numbers then have no gap.
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(MachineRules::kMachines));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), MachineRules::kMachines);
    EXPECT_FALSE(MachineRules::IsMachine(0, 2));  // the first product has two machines
}

TEST(MachineRules, StarsAndCapsFollowTheLevelBounds) {
    EXPECT_EQ(MachineRules::Star(24), 0);
    EXPECT_EQ(MachineRules::Star(25), 1);
    EXPECT_EQ(MachineRules::Star(1000), MachineRules::kStars);
    EXPECT_EQ(MachineRules::SpeedCap(1, 0), 25);
    EXPECT_EQ(MachineRules::SpeedCap(1, 1), 50);
    // The same star count gives machine 1 a cap of 76 and machine 14 a cap of 75, so the cap
    // depends on the machine too.
    EXPECT_EQ(MachineRules::SpeedCap(1, 2), 76);
    EXPECT_EQ(MachineRules::SpeedCap(14, 2), 75);
    EXPECT_EQ(MachineRules::LevelCap(2), 300);
}

// The balance model evaluates the rules in double: it must agree with the game's BigDecimal to
// the precision of a double wherever the game goes.
TEST(MachineRules, DoubleEvaluationMatchesTheGamesBigDecimal) {
    const auto expectClose = [](double model, const BigDecimal& game, const char* what, int machine, int level) {
        const double expected = static_cast<double>(game);
        // The ratio is tested, not the difference, so 1e-12 is a relative tolerance that suits
        // small and huge amounts alike.
        EXPECT_NEAR(model / expected, 1.0, 1e-12) << what << " of machine " << machine << " at " << level;
    };
    for (int machine = 1; machine <= MachineRules::kMachines; ++machine) {
        expectClose(MachineRules::BuildPrice<double>(machine), MachineRules::BuildPrice<BigDecimal>(machine),
                    "build price", machine, 0);
        for (int level : {1, 24, 25, 199, 230, 349}) {
            expectClose(MachineRules::Pay<double>(machine, level), MachineRules::Pay<BigDecimal>(machine, level), "pay",
                        machine, level);
            expectClose(MachineRules::LevelCost<double>(machine, level),
                        MachineRules::LevelCost<BigDecimal>(machine, level), "level cost", machine, level);
        }
        for (int speed : {1, 49, 75}) {
            expectClose(MachineRules::SpeedCost<double>(machine, speed),
                        MachineRules::SpeedCost<BigDecimal>(machine, speed), "speed cost", machine, speed);
        }
    }
}

}  // namespace
