// The forge's rules on their own: prices by wins and multiplier, the cards and light of each
// quality, the weighted pick over the cards still in play, the pace and stop of the light's roll,
// the rate texts and how a run-out period keeps its phase.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UI/ForgeRules.h"

namespace {

// The assignment writes through meta.received, so that must point at a list by then.
// MakeRoundWhole comes first, and the given counts then replace whatever the list held.
SmithMeta Received(std::array<int, 3> received) {
    SmithMeta meta;
    meta.MakeRoundWhole();
    *meta.received = std::vector<int>(received.begin(), received.end());
    return meta;
}

// A false diamonds means the price is in tickets.
struct PriceCase {
    int won;
    int multi;
    bool diamonds;
    int amount;
};

TEST(ForgeRulesTest, TheFirstForgeCostsTicketsAndTheNextTwoRisingDiamondsTimesTheMultiplier) {
    // The base price is 100 with nothing won, 150 with one won and 450 with two, and the
    // multiplier scales it directly: two won at x3 is 450 * 3 = 1350.
    const PriceCase cases[] = {
        {0, 1, false, 100}, {0, 2, false, 200}, {0, 3, false, 300},
        {1, 1, true, 150},  {1, 2, true, 300},  {1, 3, true, 450},
        {2, 1, true, 450},  {2, 2, true, 900},  {2, 3, true, 1350},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " won at x" + std::to_string(c.multi));
        const ForgeRules::Price price = ForgeRules::ForgePrice(c.won, c.multi);
        EXPECT_EQ(price.diamonds, c.diamonds);
        EXPECT_EQ(price.amount, c.amount);
    }
    EXPECT_EQ(ForgeRules::kSkipPrice, 50);
}

TEST(ForgeRulesTest, EachQualityGrantsItsRangeOfCardsAndLightsInItsColour) {
    struct QualityCase {
        int quality;
        int least, most;
        engine::Color32 light;
    };
    // The ranges leave gaps, so a count such as 11 or 20 belongs to no quality.
    const QualityCase cases[] = {
        {1, 6, 10, {0x8B, 0xF1, 0x43, 0xFF}}, {2, 13, 16, {0x36, 0xAB, 0xFF, 0xFF}},
        {3, 26, 34, {0xC4, 0x36, 0xFF, 0xFF}}, {4, 46, 49, {0xFF, 0xAE, 0x40, 0xFF}},
        {0, 6, 10, {0x8B, 0xF1, 0x43, 0xFF}},  // outside 1-4: the nearest
        {7, 46, 49, {0xFF, 0xAE, 0x40, 0xFF}},
    };
    for (const QualityCase& c : cases) {
        SCOPED_TRACE(c.quality);
        const ForgeRules::QualityCards cards = ForgeRules::CardsOf(c.quality);
        EXPECT_EQ(cards.least, c.least);
        EXPECT_EQ(cards.most, c.most);
        // The light is compared after conversion to 8-bit channels, so the expected colours can be
        // written as exact bytes.
        EXPECT_EQ(cards.light.ToRGBA32(), c.light);
    }
}

// A count above zero in received marks that card as won, and a target of -1 means no card could be
// picked.
struct PickCase {
    const char* name;
    std::array<int, 3> received;
    double r;
    int target;
};

TEST(ForgeRulesTest, ThePickLandsOnTheFirstCardWhoseShareOfTheWeightsInPlayExceedsTheDraw) {
    // With all three in play the running shares are 0.45, 0.80 and 1.0. A card is taken when its
    // running share is strictly above the draw, so 0.4499 gives card 0, exactly 0.45 gives card 1
    // and 0.81 gives card 2.
    const std::array<double, 3> rate{0.45, 0.35, 0.2};
    // A draw of 1.0 is above no running share, so the pick falls back to the last card still in
    // play: card 2, or card 1 once card 2 is won. Counts of 2 and 3 rule a card out just as 1
    // does.
    const PickCase cases[] = {
        {"low draw", {0, 0, 0}, 0.0, 0},
        {"just under the first share", {0, 0, 0}, 0.4499, 0},
        {"at the first share", {0, 0, 0}, 0.45, 1},
        {"into the last share", {0, 0, 0}, 0.81, 2},
        {"won cards weigh nothing", {1, 0, 0}, 0.0, 1},
        {"shares of what is left", {1, 0, 0}, 0.63, 1},   // 0.35 / 0.55 = 0.636
        {"shares of what is left, above", {1, 0, 0}, 0.64, 2},
        {"one left", {2, 0, 3}, 0.99, 1},
        {"rounding leaves the draw above every share", {0, 0, 0}, 1.0, 2},
        {"above every share with the last won", {0, 0, 1}, 1.0, 1},
        {"none in play", {1, 1, 1}, 0.5, -1},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ForgeRules::PickTarget(rate, Received(c.received), c.r), c.target);
    }
}

// The cards the light steps on and the waits before each next step, until it stops.
struct Roll {
    std::vector<int> steps;
    // A roll that stops has one wait fewer than it has steps, because nothing follows the last
    // step.
    std::vector<float> waits;
};

// Plays a roll without a clock. The light starts from card 0 and moves before the first step is
// recorded, so with all cards in play step 1 is card 1. The loop ends after 99 steps, so a roll
// that never stops fails the step count instead of hanging the test.
Roll PlayRoll(const SmithMeta& meta, int target) {
    Roll roll;
    int index = 0;
    for (int count = 1; count < 100; ++count) {
        index = ForgeRules::NextInPlay(index, meta);
        roll.steps.push_back(index);
        // The stop is asked before the wait is recorded, with count starting at 1 for the first
        // step.
        if (ForgeRules::RollStops(count, index, target)) return roll;
        roll.waits.push_back(ForgeRules::RollWait(count));
    }
    return roll;
}

TEST(ForgeRulesTest, TheLightStepsOverTheCardsInPlayAndStopsOnTheTargetFromItsFourteenthStep) {
    struct RollCase {
        const char* name;
        std::array<int, 3> received;
        int target;
        std::size_t steps;
    };
    // With three cards in play step n lands on n modulo 3: step 14 on card 2, step 15 on card 0,
    // step 16 on card 1. With card 1 won the light goes 2 0 2 0, so even steps are card 0 and odd
    // ones card 2.
    const RollCase cases[] = {
        {"target reached at step 14", {0, 0, 0}, 2, 14},  // 1 2 0 1 2 0 ... step 14 is card 2
        {"target passed at 14, next time round", {0, 0, 0}, 0, 15},
        {"target just after", {0, 0, 0}, 1, 16},
        {"two in play alternate", {0, 1, 0}, 0, 14},
        {"two in play, the other", {0, 1, 0}, 2, 15},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SmithMeta meta = Received(c.received);
        const Roll roll = PlayRoll(meta, c.target);
        ASSERT_EQ(roll.steps.size(), c.steps);
        EXPECT_EQ(roll.steps.back(), c.target);
        for (int step : roll.steps) EXPECT_FALSE(meta.IsWon(step)) << "the light skips won cards";
        // waits[i] follows step i + 1, so steps 1 to 9 wait 0.1 and later ones 0.15. A roll of 14
        // steps has 13 waits, 9 * 0.1 + 4 * 0.15 = 1.5 in all.
        for (std::size_t i = 0; i < roll.waits.size(); ++i) {
            EXPECT_FLOAT_EQ(roll.waits[i], i + 1 < 10 ? 0.1f : 0.15f) << "after step " << i + 1;
        }
    }
}

TEST(ForgeRulesTest, RatesReadAsWholePercentagesWithHalvesToEven) {
    // 0.125 is 12.5 percent and goes down to the even 12, while 0.135 is 13.5 percent and goes up
    // to the even 14.
    const std::pair<double, const char*> cases[] = {
        {0.45, "45%"}, {0.2, "20%"}, {0.08, "8%"}, {0.125, "12%"}, {0.135, "14%"}, {0.0, "0%"}, {1.0, "100%"},
    };
    for (const auto& [rate, text] : cases) EXPECT_EQ(ForgeRules::RateText(rate), text) << rate;
}

TEST(ForgeRulesTest, ARunOutPeriodMovesOnByWholePeriodsSoItKeepsItsPhase) {
    const engine::DateTime start = engine::DateTime(2026, 3, 1, 12, 0, 0);
    // A period lasts 30 minutes, and the result is the number of whole periods between the start
    // and now. Moving the start on by that many puts it at or before now and its end after now: at
    // 60 minutes the start moves to 60 and the end to 90.
    const std::pair<double, int> cases[] = {
        {95, 3},  // overdue by 65 minutes: 90 minutes on, 25 left
        {31, 1}, {61, 2},
        {30, 1},  // ended this very moment: the next period, not the same one again
        {60, 2},  // likewise one period later
        {24 * 60, 48},
    };
    for (const auto& [minutes, periods] : cases) {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(ForgeRules::PeriodsDue(start, start + engine::TimeSpan::FromMinutes(minutes)), periods);
    }
}

}  // namespace
