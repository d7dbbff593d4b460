/*
 * Runs the same tests over the cloth and the engine tables, whose fixtures hold alike kinds, so
 * one body serves both types.
 */
#include "Data/CfgCloth.h"

#include <gtest/gtest.h>

#include <set>

#include "ConfigTablesTest.h"
#include "engine/core/Random.h"

namespace {

// Cloth and engine kinds are alike; both fixtures hold kinds 1 (part 1), 2 (part 4) and 3 (part 6).
template <class Table>
class CfgGearKinds : public ConfigTablesTest {};
using GearKindTables = ::testing::Types<CfgCloth, CfgEngine>;
TYPED_TEST_SUITE(CfgGearKinds, GearKindTables);

TYPED_TEST(CfgGearKinds, GetPartReadsTheKindsPart) {
    struct Case {
        int id;
        int part;
    };
    // Ids 0 and 99 have no row and read as part 0.
    const Case cases[] = {{1, 1}, {2, 4}, {3, 6}, {0, 0}, {99, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(TypeParam::Instance().GetPart(c.id), c.part);
    }
}

TYPED_TEST(CfgGearKinds, GetRandomEquipIdDrawsEveryKindAndNothingElse) {
    // The fixed seed makes the draws repeatable, and 200 draws over three kinds leave practically
    // no chance of missing one.
    engine::Random::InitState(11);
    std::set<int> drawn;
    for (int draw = 0; draw < 200; ++draw) drawn.insert(TypeParam::Instance().GetRandomEquipId());
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

}  // namespace
