// How the partner widgets write a boost: the detail frame's and the list cell's formats by duty,
// values to one decimal or a whole number with ties to even, and the short form from 10,000.
#include "UI/PartnerLook.h"

#include <gtest/gtest.h>

#include "Tools/Number.h"

namespace {

using engine::BigDecimal;

TEST(PartnerLookTest, EachDutyWritesItsValueInTheFramesAndTheCellsFormat) {
    struct Case {
        int duty;
        double value;
        const char* frame;
        const char* cell;
    };
    const std::vector<Case> cases{
        {2, 3, "×3", "×3"},           {16, 45, "45", "45"},          {18, 57, "57", "57s"},
        {17, 1.2, "×1.2", "×1.2"},    {32, 2.25, "×2.25", "×2.2"},   {36, 2.35, "×2.35", "×2.4"},
        {19, 10, "+10%", "+10%"},     {33, 2.5, "+2.5%", "2%"},      {34, 3.5, "+3.5%", "4%"},
        {25, 30, "+30s", "+30s"},     {27, 12, "12h", "12h"},        {35, 7.5, "7.5h", "7.5h"},
        {37, 15, "+15m", "15m"},      {38, 14.5, "+14.5m", "14m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PartnerLook::FrameValue(c.duty, BigDecimal(c.value)), c.frame) << c.duty;
        EXPECT_EQ(PartnerLook::CellValue(c.duty, BigDecimal(c.value)), c.cell) << c.duty;
    }
    EXPECT_EQ(PartnerLook::ValueText(BigDecimal(9999)), "9999");
    EXPECT_EQ(PartnerLook::ValueText(BigDecimal(12345)), Number::Numdispose(BigDecimal(12345)));
}

TEST(PartnerLookTest, AMachinePartnerNamesItsMachineByKindAndNumber) {
    struct Case {
        int duty, kind, number;
    };
    for (const Case& c : std::vector<Case>{{2, 0, 1}, {3, 0, 2}, {4, 1, 1}, {7, 1, 4}, {8, 2, 1}, {15, 3, 4}}) {
        EXPECT_EQ(PartnerLook::MachineKind(c.duty), c.kind) << c.duty;
        EXPECT_EQ(PartnerLook::MachineNumber(c.duty), c.number) << c.duty;
    }
}

}  // namespace
