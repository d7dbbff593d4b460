// The rules behind the weapon screens: the grid's four orders and its layout, the stars and
// description lines a level lights, and the tag bonuses with their texts.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managers/WeaponManager.h"
#include "UI/ItemTagHome.h"
#include "UI/NewWeaponLayer.h"
#include "UI/TagFrame.h"
#include "UI/WeaponHomeFrame.h"
#include "UI/WeaponPanel.h"
#include "UI/WeaponSort.h"
#include "engine/i18n/Localization.h"

namespace {

// Values for the first field of a card key. Owned cards come before uncollected ones in each of
// the four orders.
constexpr int kOwned = 0, kUncollected = -1;

// Takes the cards by value, so the caller's list keeps its order for the next case. Less has to be
// a strict ordering, as the standard sort requires, and the stable sort leaves cards it cannot
// tell apart in their given order.
std::vector<int> Sorted(int sortType, std::vector<WeaponCardKey> cards) {
    std::stable_sort(cards.begin(), cards.end(),
                     [sortType](const WeaponCardKey& a, const WeaponCardKey& b) { return WeaponSort::Less(sortType, a, b); });
    std::vector<int> ids;
    for (const WeaponCardKey& card : cards) ids.push_back(card.cfgId);
    return ids;
}

struct SortCase {
    int sortType;
    const char* term;
    std::vector<int> order;
};

TEST(WeaponSortTest, EachOrderKeepsOwnedCardsFirstThenItsKeyThenQualityThenId) {
    // {stage, id, quality, level, tag, element}
    const std::vector<WeaponCardKey> cards{
        {kUncollected, 2, 4, 0, 1, 3}, {kOwned, 5, 1, 30, 3, 0}, {kOwned, 9, 2, 5, 5, 0}, {kOwned, 4, 2, 30, 1, 2},
        {kUncollected, 1, 1, 0, 5, 0}, {kOwned, 7, 3, 5, 6, 1},  {kUncollected, 8, 4, 0, 4, 1},
    };
    // Quality runs from high to low, while type, element and id run from low to high. By rarity
    // the owned cards have qualities 3, 2, 2 and 1, so 7 leads, 4 comes before 9 by id, and 5 is
    // last. By level, 4 and 5 tie at 30 and quality puts 4 first.
    const SortCase cases[] = {
        {0, "SortByRarity", {7, 4, 9, 5, 2, 8, 1}},
        // Levels rank owned cards only: the uncollected ones fall back to quality, then id.
        {1, "SortByLevel", {4, 5, 7, 9, 2, 8, 1}},
        {2, "SortByType", {4, 5, 9, 7, 2, 8, 1}},
        {3, "SortByElement", {9, 5, 7, 4, 1, 8, 2}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(Sorted(c.sortType, cards), c.order);
        EXPECT_EQ(WeaponSort::Term(c.sortType), c.term);
    }
}

TEST(WeaponGridTest, LockedCardsHangBelowTheShownRowsAndTheirHeading) {
    // 10 owned and 20 uncollected with 6 equipped: 24 shown in 6 rows.
    EXPECT_EQ(WeaponGrid::Card(0), engine::Vector2(-382, -178));
    // Rows hold four cards, spaced 255 across and 346 down. Index 5 is the second card of the
    // second row: -382 + 255 = -127 and -178 - 346 = -524.
    EXPECT_EQ(WeaponGrid::Card(5), engine::Vector2(-127, -524));
    EXPECT_FLOAT_EQ(WeaponGrid::HeadingY(24), 20 - (6 * 346 + 150));
    EXPECT_FLOAT_EQ(WeaponGrid::HeadingY(25), 20 - (7 * 346 + 150)) << "a started row counts whole";
    EXPECT_EQ(WeaponGrid::Locked(0, 24), engine::Vector2(-382, -398 - 6 * 346));
    // Locked cards count their own rows from zero, below the six shown ones. Index 6 is the third
    // card of the second locked row, so x is -382 + 2 * 255 = 128 and y is one more row of 346
    // down.
    EXPECT_EQ(WeaponGrid::Locked(6, 24), engine::Vector2(128, -398 - 6 * 346 - 346));
    EXPECT_FLOAT_EQ(WeaponGrid::Depth(24, 0), 6 * 346 + 150);
    // Five locked cards take two rows, since a started row counts whole. They add 2 * 346 and a
    // further 183, which is left out when nothing is locked, as the line above shows.
    EXPECT_FLOAT_EQ(WeaponGrid::Depth(24, 5), 6 * 346 + 150 + 2 * 346 + 183);
    EXPECT_FLOAT_EQ(WeaponGrid::Depth(0, 0), 150);
}

struct LevelCase {
    int level;
    int stars;  // GetStar
    int litLines;
};

// The cases stand on both sides of each step, at levels 10, 25, 40, 60 and 80, so a threshold that
// is off by one fails.
TEST(WeaponLevelTest, ALevelLightsItsStarsAndDescriptionLines) {
    const LevelCase cases[] = {
        {1, 1, 1}, {9, 1, 1}, {10, 2, 2}, {24, 2, 2}, {25, 3, 3}, {39, 3, 3},
        {40, 4, 4}, {59, 4, 4}, {60, 5, 5}, {79, 5, 5}, {80, 6, 6}, {100, 6, 6},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(WeaponManager::GetStar(c.level), c.stars);
        for (int line = 1; line <= WeaponHomeFrame::kLines; ++line)
            EXPECT_EQ(WeaponHomeFrame::LineLit(line, c.level), line <= c.litLines) << "line " << line;
        // The frame's five star marks are the stars above the first.
        for (int star = 1; star <= WeaponHomeFrame::kStars; ++star)
            EXPECT_EQ(WeaponHomeFrame::StarShown(star, c.level), star < c.stars) << "star " << star;
    }
}

struct BonusCase {
    int rowId;
    // The index is the number of weapons less two: the first value is for two weapons, the last
    // for six.
    std::vector<int> values;  // for 2 to 6 weapons
};

TEST(TagBonusTest, EachRowGrowsByItsOwnStep) {
    const BonusCase cases[] = {
        {1, {10, 20, 30, 40, 50}}, {4, {10, 20, 30, 40, 50}}, {5, {10, 15, 20, 25, 30}},
        {6, {10, 15, 20, 25, 30}}, {7, {2, 4, 6, 8, 10}},     {8, {10, 15, 20, 25, 30}},
        {11, {10, 15, 20, 25, 30}}, {12, {20, 30, 40, 50, 60}},
    };
    // Rows differ in start and step. Row 5 begins at 10 and grows by 5, giving 25 at step 3, which
    // is five weapons; row 12 begins at 20 and grows by 10.
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.rowId);
        for (int step = 0; step < ItemTagHome::kSteps; ++step)
            EXPECT_EQ(ItemTagHome::BonusValue(c.rowId, step), c.values[static_cast<std::size_t>(step)]);
    }
}

struct LinesCase {
    int rowId;
    int count;
    std::string first, second;
    // Whether the first line's bonus is in effect, which takes at least two weapons.
    bool active;
};

TEST(TagBonusTest, TheLinesShowTheBonusReachedAndTheNextOne) {
    const engine::Localization& texts = engine::Localization::Instance();
    const std::string fire = texts.Get("FireDMG");
    const std::string range = texts.Get("ATKRange");
    std::string restore = texts.Get("RestoreEevery10s");
    // The placeholder must be present, because replacing at npos would throw. Its three characters
    // give way to the value with its percent sign.
    ASSERT_NE(restore.find("{0}"), std::string::npos);
    restore.replace(restore.find("{0}"), 3, "4%");
    std::string restoreNext = texts.Get("RestoreEevery10s");
    restoreNext.replace(restoreNext.find("{0}"), 3, "6%");
    // A single weapon shows the bonuses for two and three weapons, with neither in effect. At six
    // there is no further step, so the second line is empty. Row 7 with three weapons shows 4% and
    // then 6%, its values for three and four.
    const LinesCase cases[] = {
        {2, 1, "(2) " + fire + "+10%", "(3) " + fire + "+20%", false},
        {2, 6, "(6) " + fire + "+50%", "", true},
        {12, 2, "(2) " + range + "+20%", "(3) " + range + "+30%", true},
        {7, 3, "(3) " + restore, "(4) " + restoreNext, true},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rowId) + " x" + std::to_string(c.count));
        const ItemTagHome::Lines lines = ItemTagHome::DescLines(c.rowId, c.count);
        EXPECT_EQ(lines.first, c.first);
        EXPECT_EQ(lines.second, c.second);
        EXPECT_EQ(lines.active, c.active);
    }
    // Expected names are read from the same localization table, so the test does not depend on the
    // current language. Row 2 is named after an element and row 12 after a weapon type.
    EXPECT_EQ(ItemTagHome::NameOf(2), texts.Get("Element2"));
    EXPECT_EQ(ItemTagHome::NameOf(12), texts.Get("WeaponType8"));
    EXPECT_EQ(ItemTagHome::BonusText(0, 0), "") << "no row, no text";
}

TEST(TagFrameLayoutTest, TheRestrainPictureTakesTheNextPlaceOfTheTwoColumns) {
    EXPECT_EQ(TagFrame::RowPosition(0), engine::Vector2(-196, -125)) << "no row: the first place";
    EXPECT_EQ(TagFrame::RowPosition(1), engine::Vector2(196, -125));
    // Places fill two columns from left to right, 220 apart downward. Index 7 is the right place
    // of the fourth row: -125 - 3 * 220 = -785.
    EXPECT_EQ(TagFrame::RowPosition(7), engine::Vector2(196, -785));
    // With no rows the height is 790, well above the 1 * 220 + 40 = 260 that one line of places
    // would need.
    EXPECT_FLOAT_EQ(TagFrame::ContentHeight(0), 790);
    // The picture takes a place of its own. Six rows and the picture make seven places, seven rows
    // make eight, and both need four lines, hence the equal heights.
    EXPECT_FLOAT_EQ(TagFrame::ContentHeight(6), 4 * 220 + 40);
    EXPECT_FLOAT_EQ(TagFrame::ContentHeight(7), 4 * 220 + 40);
}

TEST(NewWeaponLayerTest, TheRevealNamesTheQualityOneWordUp) {
    const std::pair<int, const char*> cases[] = {{1, "Quality1"}, {2, "Quality3"}, {3, "Quality4"}, {4, "Quality5"}};
    // Quality 1 keeps its own number and the higher ones move up by one, so "Quality2" is not used
    // for any of these four.
    for (const auto& [quality, term] : cases) EXPECT_EQ(NewWeaponLayer::PrefixTerm(quality), term) << quality;
}

}  // namespace
