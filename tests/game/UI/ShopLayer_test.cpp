// The reward containers the shop opens on its hidden object: what a partner box holds by kind and
// by the first-box rule, the pools partners are drawn from, and the bags' qualities, pity cycles,
// first-cloth rules and grants.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "Home/Building.h"
#include "Home/RefineMachine.h"
#include "Managers/ClothManager.h"
#include "Managers/EngineManager.h"
#include "Managers/FabManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "UI/BoxLayer.h"
#include "UI/ShopLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "support/HomeScreenWorld.h"
#include "support/CaseNames.h"

namespace {

using engine::BigDecimal;

// Shared helpers for the box tests. They call the shop object directly through the router and read
// what it leaves behind: the reward list and the saved payMeta counters. The bag tests further
// down build on the same class.
class ShopBoxTest : public homescreens::HomeScreenTest {
protected:
    ShopLayer& shop() { return *router().shopLayer; }
    PayMeta& pay() { return SaveManager::Instance()->payMeta; }

    // Passes one list to every call, so a later box sees what the earlier ones put in. This is
    // what lets a test observe merging: five boxes that each hold copper can end as a single
    // copper item.
    std::vector<PropMeta> Draw(int index, int boxes, bool isBattle) {
        std::vector<PropMeta> list;
        for (int i = 0; i < boxes; ++i) shop().GenerateBoxReward(index, list, isBattle);
        return list;
    }
    // Adds up the counts rather than the items, because cards of one partner may be merged. Two
    // items of 2 and 3 cards give 5.
    static int Cards(const std::vector<PropMeta>& list) {
        int cards = 0;
        for (const PropMeta& item : list)
            if (item.type == PropType::PartnerCard) cards += static_cast<int>(item.count);
        return cards;
    }
    // A set, so the same partner drawn in several boxes counts once, and its size is the number of
    // different partners.
    static std::set<int> Partners(const std::vector<PropMeta>& list) {
        std::set<int> ids;
        for (const PropMeta& item : list)
            if (item.type == PropType::PartnerCard) ids.insert(item.cfgId);
        return ids;
    }
    // The pointers refer into the caller's list, so that list must be a named variable that
    // outlives them and is not changed meanwhile. A temporary such as the direct result of Draw
    // would leave them dangling.
    static std::vector<const PropMeta*> OfType(const std::vector<PropMeta>& list, PropType type) {
        std::vector<const PropMeta*> found;
        for (const PropMeta& item : list)
            if (item.type == type) found.push_back(&item);
        return found;
    }
};

// One kind of box with the card range expected while boxFreeNum is still 0. The daily box has
// equal bounds because its count is fixed at 2.
struct FirstBoxCase {
    const char* name;
    int index;
    int minCards;
    int maxCards;
    int freeNumAfter;  // only the daily box counts

    friend void PrintTo(const FirstBoxCase& c, std::ostream* os) { *os << c.name; }
};

class FirstBoxTest : public ShopBoxTest, public ::testing::WithParamInterface<FirstBoxCase> {};

// Before the first daily box every card drawn is of the first partner, one merged item.
TEST_P(FirstBoxTest, HoldsOnlyCardsOfTheFirstPartner) {
    const FirstBoxCase& c = GetParam();
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // Reset for each seed: a daily box raises the counter to 1, so without this the second
        // seed would already draw by the normal rule.
        pay().boxFreeNum = 0;
        const std::vector<PropMeta> list = Draw(c.index, 1, false);
        const auto cards = OfType(list, PropType::PartnerCard);
        // Fatal on purpose, since the lines below read cards[0].
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0]->cfgId, ShopLayer::kFreePartner);
        EXPECT_EQ(cards[0]->quality, 0);
        EXPECT_GE(cards[0]->count, BigDecimal(c.minCards));
        EXPECT_LE(cards[0]->count, BigDecimal(c.maxCards));
        EXPECT_EQ(list.size(), 2u) << "the cards and one coin item";
        EXPECT_EQ(pay().boxFreeNum, c.freeNumAfter);
    }
}

// The index doubles as the box kind. The last number is boxFreeNum after one box: 1 for the daily
// kind, still 0 for the other two, so those leave the first-box rule in force.
INSTANTIATE_TEST_SUITE_P(Kinds, FirstBoxTest,
                         ::testing::Values(FirstBoxCase{"Daily", 0, 2, 2, 1}, FirstBoxCase{"Basic", 1, 3, 6, 0},
                                           FirstBoxCase{"Service", 2, 6, 14, 0}),
                         test::PrintedName());

// One kind of box drawn by the normal rule. With isBattle set the basic box holds exactly 4 cards
// instead of 3 to 6.
struct DrawCase {
    const char* name;
    int index;
    bool isBattle;
    int minCards;
    int maxCards;
    std::set<int> pool;  // every partner the island's box of this kind can hold

    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
};

class BoxDrawTest : public ShopBoxTest, public ::testing::WithParamInterface<DrawCase> {};

// After the first daily box: the card count of the kind, partners from its pool only, and never
// more than three partners new in one box.
TEST_P(BoxDrawTest, CardsComeFromTheKindsPoolInItsCount) {
    const DrawCase& c = GetParam();
    // Any count above 0 ends the first-box rule. Once is enough here, because daily draws only
    // raise the counter.
    pay().boxFreeNum = 1;
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        const std::vector<PropMeta> list = Draw(c.index, 1, c.isBattle);
        EXPECT_GE(Cards(list), c.minCards);
        EXPECT_LE(Cards(list), c.maxCards);
        const std::set<int> ids = Partners(list);
        EXPECT_LE(ids.size(), 3u);
        // Each box may hold just part of the pool, so a single draw is checked for strangers and
        // the whole pool is compared after the loop.
        for (int id : ids) EXPECT_TRUE(c.pool.count(id)) << "partner " << id;
        for (const PropMeta& item : list)
            if (item.type == PropType::PartnerCard) {
                EXPECT_EQ(item.quality, PartnerManager::QualityOf(item.cfgId));
            }
        seen.insert(ids.begin(), ids.end());
    }
    // Equality works both ways: it fails when a partner outside the pool turns up and when one in
    // the pool is not reached. Adding a partner to a pool therefore means changing the case, and
    // perhaps the number of seeds.
    EXPECT_EQ(seen, c.pool) << "twenty boxes reach the whole pool";
}

// The first island has machines 1, 3 and 4 (partners 2, 4, 5) and enables service partners 18
// and 20 besides 17; no traveler is recruited.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BoxDrawTest,
    ::testing::Values(DrawCase{"Daily", 0, false, 2, 2, {2, 4, 5}}, DrawCase{"Basic", 1, false, 3, 6, {2, 4, 5}},
                      DrawCase{"BasicFromABattle", 1, true, 4, 4, {2, 4, 5}},
                      DrawCase{"Service", 2, false, 6, 14, {17, 18, 20}}, DrawCase{"Traveler", 3, false, 1, 1, {27}},
                      DrawCase{"SecondTraveler", 4, false, 1, 1, {27}}),
    test::PrintedName());

// The range check in BoxDrawTest would also pass for a constant count of 4, the battle box's
// number. Here thirty seeds must give at least two different totals.
TEST_F(ShopBoxTest, ABasicBoxDrawnNormallyVariesItsCount) {
    pay().boxFreeNum = 1;
    std::set<int> counts;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        counts.insert(Cards(Draw(1, 1, false)));
    }
    EXPECT_GT(counts.size(), 1u);
}

TEST_F(ShopBoxTest, CoinsMergeOverTheOpeningAndDiamondsDoNot) {
    pay().boxFreeNum = 1;
    const std::vector<PropMeta> daily = Draw(0, 5, false);
    // The counter was set to 1 above, so five more daily boxes make it 6.
    EXPECT_EQ(pay().boxFreeNum, 6) << "five daily boxes count five";
    EXPECT_EQ(Cards(daily), 10);
    const auto copper = OfType(daily, PropType::Copper);
    const auto pence = OfType(daily, PropType::Pence);
    EXPECT_LE(copper.size(), 1u);
    EXPECT_LE(pence.size(), 1u);
    // Cards take one item per partner and the rest must be coins. With three partners, one copper
    // and one pence item the list has 5 entries, and 5 - 3 = 2 coin items.
    EXPECT_EQ(copper.size() + pence.size(), daily.size() - Partners(daily).size());
    if (!copper.empty()) {
        EXPECT_EQ(copper[0]->quality, 2);
        EXPECT_GE(copper[0]->count, BigDecimal(100));
        // One box gives at most 300 copper, so five merged boxes stay within 1500. The lower bound
        // of 100 holds even if a single box gave copper, and the check is skipped if none did.
        EXPECT_LE(copper[0]->count, BigDecimal(5 * 300));
    }

    const std::vector<PropMeta> travelers = Draw(3, 10, false);
    const auto diamonds = OfType(travelers, PropType::Diamond);
    // Ten boxes must leave ten separate diamond items, in contrast to the coins above, while the
    // ten traveler cards still add up to 10.
    ASSERT_EQ(diamonds.size(), 10u);
    for (const PropMeta* item : diamonds) {
        EXPECT_EQ(item->count, BigDecimal(ShopLayer::kTravelerDiamonds));
        EXPECT_EQ(item->quality, 1);
    }
    ASSERT_EQ(Partners(travelers), std::set<int>{27});
    EXPECT_EQ(Cards(travelers), 10);
}

TEST_F(ShopBoxTest, ARecruitedTravelerJoinsTheTravelerPool) {
    pay().boxFreeNum = 1;
    // Setting the level above 0 is what makes this partner count as recruited. Without it the same
    // box kind yields partner 27 alone, as the SecondTraveler case shows.
    PartnerManager::Instance()->GetPartnerByDuty(30)->level = 1;
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        const std::set<int> ids = Partners(Draw(4, 1, false));
        seen.insert(ids.begin(), ids.end());
    }
    EXPECT_EQ(seen, (std::set<int>{27, 30}));
}

TEST_F(ShopBoxTest, OpeningBoxesReportsToTheChainAndOpensTheBoxScreenOnTheShopsList) {
    pay().boxFreeNum = 1;
    shop().OpenPartnerBox(1, 3, false, false);
    BoxLayer& box = *router().boxLayer;
    ASSERT_TRUE(box.gameObject()->activeSelf());
    // Compares addresses, not contents: the box screen points at the shop's own propList, so the
    // shop must keep that list alive and in place while the screen shows it.
    EXPECT_EQ(box.props, &shop().propList) << "the very list";
    EXPECT_EQ(box.type, BoxLayer::kPartnerBox);
    EXPECT_EQ(box.repeat, 3);
    // Three basic boxes of at least 3 cards each give 9 or more.
    EXPECT_GE(Cards(shop().propList), 9);
    EXPECT_FALSE(shop().gameObject()->activeSelf()) << "the shop itself stays hidden";
}

TEST_F(ShopBoxTest, TheDelayedFormDrawsABattleBoxAFifthOfASecondLater) {
    pay().boxFreeNum = 1;
    shop().OpenPartnerBox(1, 1, false, true);
    // With the last argument true the screen opens at once but the draw comes later, so the list
    // is still empty on this line.
    EXPECT_TRUE(shop().propList.empty());
    EXPECT_TRUE(router().boxLayer->gameObject()->activeSelf());
    // A little more than the delay, so the draw has happened. The 4 cards below are the fixed
    // count of a battle box, which shows that the delayed form draws with isBattle set.
    world.Step(0.25f);
    EXPECT_EQ(Cards(shop().propList), 4);
}

// The second island adds machines 2, 5 and 6 to the first island's 1, 3 and 4.
class SecondIslandBoxTest : public ShopBoxTest {
protected:
    void SetUp() override {
        // The wallet's key marks the home group as saved.
        SaveKeys::pence.Save(GameSaveStore(), BigDecimal(0));
        // Both values go into the store before the base SetUp, which brings up the game from it.
        // Saved afterwards, they would come too late for home() to start on the second island.
        SaveKeys::circulate.Save(GameSaveStore(), 1);
        ShopBoxTest::SetUp();
    }
    // Collects the partners of thirty daily boxes. The caller must have raised boxFreeNum above 0
    // first, or the first box would hold the free partner by the first-box rule.
    std::set<int> DailyPartners() {
        std::set<int> seen;
        for (unsigned seed = 1; seed <= 30; ++seed) {
            engine::Random::InitState(seed);
            const std::set<int> ids = Partners(Draw(0, 1, false));
            seen.insert(ids.begin(), ids.end());
        }
        return seen;
    }
};

TEST_F(SecondIslandBoxTest, ANewMachineBringsItsPartnerOnlyOnceItStands) {
    // Confirms that the saved island was really loaded; on the first island the expected pools
    // below would mean something else.
    ASSERT_EQ(home().circulate, 1);
    pay().boxFreeNum = 1;
    EXPECT_EQ(DailyPartners(), (std::set<int>{2, 4, 5})) << "the old machines count built or not";
    RefineMachine* fifth = PartnerManager::MachineOf(6);
    ASSERT_NE(fifth, nullptr);
    // Changes nothing but the building stage. The second call runs through the same thirty seeds,
    // so partner 6 appearing is due to the machine now standing.
    fifth->stage = BuildStage::Built;
    EXPECT_EQ(DailyPartners(), (std::set<int>{2, 4, 5, 6}));
}

// ---- bags ----

class ShopBagTest : public ShopBoxTest {
protected:
    // Returns a copy of the shop's list, so a later opening does not alter what a test already
    // holds. Tests that open bag after bag rely on each opening starting a fresh list.
    std::vector<PropMeta> OpenEngines(int grade, int bags) {
        shop().OpenEngineBag(grade, bags, false, false);
        return shop().propList;
    }
    std::vector<PropMeta> OpenCloths(int grade, int bags) {
        shop().OpenClothBag(grade, bags, false, false);
        return shop().propList;
    }
    // Keeps the order of the list. The piece type separates the engines or cloths themselves from
    // the cards that come with them.
    static std::vector<int> Qualities(const std::vector<PropMeta>& list, PropType piece) {
        std::vector<int> q;
        for (const PropMeta& item : list)
            if (item.type == piece) q.push_back(item.quality);
        return q;
    }
};

TEST_F(ShopBagTest, TenPremiumEngineBagsGrantTenEnginesAndFiftyCardsInPartOrder) {
    EngineManager& engines = *EngineManager::Instance();
    const std::size_t owned = engines.engines.size();
    // A copy taken before opening, so that the growth of each part's blueprints can be measured
    // afterwards.
    const auto before = engines.blueprints;
    const std::vector<PropMeta> list = OpenEngines(1, 10);
    ASSERT_EQ(engines.engines.size(), owned + 10);
    EXPECT_TRUE(FabManager::Instance()->isEngineChanged) << "saved with the next save";
    const std::vector<int> q = Qualities(list, PropType::Engine);
    ASSERT_EQ(q.size(), 10u);
    for (int quality : q) EXPECT_TRUE(quality >= 1 && quality <= 3);
    EXPECT_NE(std::find(q.begin(), q.end(), 3), q.end()) << "ten at once hold a top one";
    int cards = 0;
    int lastPart = 0;
    for (const PropMeta& item : list) {
        if (item.type != PropType::EngineCard) continue;
        // Strictly rising part numbers prove both the order and that each part has one merged
        // item. Starting from 0 also demands that parts begin at 1.
        EXPECT_GT(item.cfgId, lastPart);
        lastPart = item.cfgId;
        cards += static_cast<int>(item.count);
        EXPECT_EQ(engines.blueprints[static_cast<std::size_t>(item.cfgId)],
                  before[static_cast<std::size_t>(item.cfgId)] + static_cast<int>(item.count));
    }
    // Five cards for each of the ten premium bags.
    EXPECT_EQ(cards, 50);
    // The list starts with the engines in the order they were granted, so the first new engine, at
    // index owned, matches list[0] and the last one matches list[9].
    for (std::size_t i = owned; i < engines.engines.size(); ++i) {
        const PropMeta& shown = list[i - owned];
        EXPECT_EQ(engines.engines[i].cfgId, shown.cfgId);
        EXPECT_EQ(engines.engines[i].quality, shown.quality);
        EXPECT_TRUE(shown.cfgId >= 1 && shown.cfgId <= ShopLayer::kGearKinds);
    }
}

struct PityCase {
    const char* name;
    int grade;
    int top;  // the quality the counter forces

    friend void PrintTo(const PityCase& c, std::ostream* os) { *os << c.name; }
};

// Opens bags one at a time, so that the position of each in the ten-bag cycle is known.
class BagPityTest : public ShopBagTest, public ::testing::WithParamInterface<PityCase> {};

// Every tenth bag of a grade is the top quality whatever came before; a natural top does not
// restart the count.
TEST_P(BagPityTest, EveryTenthBagIsForcedToTheTop) {
    const PityCase& c = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        (*pay().engineQueue)[static_cast<std::size_t>(c.grade)] = 0;
        // Twenty bags cover two full cycles, with forced tops at bags 10 and 20. The second shows
        // that the counter starts over after a forced top.
        for (int bag = 1; bag <= 20; ++bag) {
            const std::vector<int> q = Qualities(OpenEngines(c.grade, 1), PropType::Engine);
            ASSERT_EQ(q.size(), 1u);
            EXPECT_LE(q[0], c.top);
            // The grade is also the lowest quality it can give: basic bags run from 0 to 1,
            // premium ones from 1 to 3.
            EXPECT_GE(q[0], c.grade);
            if (bag % 10 == 0) {
                EXPECT_EQ(q[0], c.top) << "bag " << bag;
            }
        }
        EXPECT_EQ((*pay().engineQueue)[static_cast<std::size_t>(c.grade)], 0);
        // With two grades, 1 - grade is the other one: 0 gives 1 and 1 gives 0. Its counter must
        // stay untouched.
        EXPECT_EQ((*pay().engineQueue)[static_cast<std::size_t>(1 - c.grade)], 0) << "the other grade's count";
    }
}

INSTANTIATE_TEST_SUITE_P(Grades, BagPityTest,
                         ::testing::Values(PityCase{"Basic", 0, 1}, PityCase{"Premium", 1, 3}),
                         test::PrintedName());

TEST_F(ShopBagTest, TheFirstClothBagGivesAStarterClothAndAPartFiveCard) {
    ClothManager& cloths = *ClothManager::Instance();
    // The starter rule depends on how many cloths are owned, so the test must begin with none.
    ASSERT_TRUE(cloths.cloths.empty());
    const std::vector<PropMeta> first = OpenCloths(0, 1);
    ASSERT_EQ(cloths.cloths.size(), 1u);
    EXPECT_GE(cloths.cloths[0].cfgId, 17);
    EXPECT_LE(cloths.cloths[0].cfgId, 20);
    EXPECT_TRUE(FabManager::Instance()->isClothChanged);
    // At least 1 rather than exactly 1, because the bag's second card may fall on part 5 as well.
    EXPECT_GE(cloths.blueprints[5], 1) << "the first card goes to part 5";
    int cards = 0;
    for (const PropMeta& item : first)
        if (item.type == PropType::ClothCard) cards += static_cast<int>(item.count);
    EXPECT_EQ(cards, 2);
    EXPECT_EQ(router().boxLayer->type, BoxLayer::kClothBag);

    // With two cloths owned the first card is drawn like the rest.
    cloths.cloths.push_back(ClothMeta{1, 0, 0, 1});
    // Counts bags without a part 5 card. If the first card were still forced this would stay 0, so
    // one such bag among the twelve is enough.
    int withoutPartFive = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        const std::vector<PropMeta> later = OpenCloths(0, 1);
        ASSERT_EQ(later[0].type, PropType::Cloth);
        // The cloth now comes from the whole range 1 to 24 instead of the starters 17 to 20.
        EXPECT_TRUE(later[0].cfgId >= 1 && later[0].cfgId <= 24);
        const bool partFive = std::any_of(later.begin(), later.end(), [](const PropMeta& item) {
            return item.type == PropType::ClothCard && item.cfgId == 5;
        });
        withoutPartFive += partFive ? 0 : 1;
    }
    EXPECT_GT(withoutPartFive, 0);
}

}  // namespace
