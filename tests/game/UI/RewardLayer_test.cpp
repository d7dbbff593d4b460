// The reward popup over the home island: cells in rows of four, credit only on close and once,
// each kind into its owner; its automatic close belongs to its own list.
#include <climits>
#include <vector>

#include "Managers/ClothManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/EngineManager.h"
#include "Managers/FabManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "engine/core/GameObject.h"
#include "support/HomeScreenWorld.h"

namespace {

using engine::BigDecimal;
using homescreens::HomeScreenTest;

// Hands lists of props to the reward popup, steps the world through the showing of the cells,
// presses the mask to close it and then reads the managers that were to be credited. Timing
// matters throughout: a press before the last cell has shown is ignored, and an open list closes
// itself after a while. Count comes before the ids here, unlike in PropMeta, so plain currencies
// can leave both ids at 0.
PropMeta Prop(PropType type, BigDecimal count, int cfgId = 0, int quality = 0) { return {type, cfgId, quality, count}; }

class RewardLayerTest : public HomeScreenTest {
protected:
    RewardLayer& popup() { return *router().rewardLayer; }
    std::vector<engine::Vector3> Positions() {
        std::vector<engine::Vector3> at;
        for (const auto& cell : popup().items) at.push_back(cell->transform()->localPosition());
        return at;
    }
    // The assert says that the mask took the press, not that the popup closed; some tests press
    // while closing is still refused.
    void PressClose() { ASSERT_TRUE(ui.Press("HomeScreens/RewardLayer/Mask")); }
};

TEST_F(RewardLayerTest, EveryKindIsCreditedOnceOnCloseToItsOwner) {
    ClothManager* cloth = ClothManager::Instance();
    EngineManager* engines = EngineManager::Instance();
    PartnerManager* partners = PartnerManager::Instance();
    OrderManager* orders = OrderManager::Instance();
    EmpireManager* empire = EmpireManager::Instance();
    FabManager* record = FabManager::Instance();
    ASSERT_TRUE(cloth && engines && partners && orders && empire && record);
    record->exp = 10;  // what the giver put into the hand-off record
    HomeManager& h = home();
    // Balances are noted before the popup opens, since the checks after closing are on differences
    // from them.
    const BigDecimal pence = h.pence, copper = h.copper;
    const double diamond = h.diamond, honor = h.honor, leaf = h.leaf;
    const int adCard = h.adCard, ticket = h.weaponTicket, exp = h.exp, expAdv = h.expAdv;
    const std::size_t cloths = cloth->cloths.size(), engineCount = engines->engines.size();
    const int partnerCards = partners->GetPartnerByDuty(5)->card;
    const int eventExp = orders->eventExp, empireExp = empire->exp;

    // Token cells stand beside the whole cloth and the whole engine, while the size checks below
    // allow just one new entry in each collection.
    router().OpenRewardLayer({
        Prop(PropType::Copper, 7), Prop(PropType::ClothCard, 3, 2), Prop(PropType::EngineCard, 4, 3),
        Prop(PropType::ClothToken, 5, 1, 2), Prop(PropType::EngineToken, 5, 1, 2), Prop(PropType::Exp, 99),
        Prop(PropType::Cloth, 1, 4, 1), Prop(PropType::Engine, 1, 5, 2), Prop(PropType::Diamond, 3),
        Prop(PropType::Honor, 2), Prop(PropType::Leaf, 4), Prop(PropType::Pence, 500),
        Prop(PropType::PartnerCard, 2, 5), Prop(PropType::AdCard, 1), Prop(PropType::WeaponCard, 1, 7),
        Prop(PropType::SmithCard, 6), Prop(PropType::Star, 1), Prop(PropType::EventExp, 3), Prop(PropType::Empire, 4),
    });
    EXPECT_EQ(router().layerCount, 1);
    world.Step(4);  // every cell shown, not closed yet
    EXPECT_EQ(h.pence, pence);
    EXPECT_EQ(h.adCard, adCard);
    EXPECT_EQ(cloth->cloths.size(), cloths);

    PressClose();
    // If this press credited again, copper would rise by 14 instead of 7.
    PressClose();  // a second press while closing credits nothing more
    world.Step(2);
    EXPECT_EQ(h.copper, copper + 7);
    // Blueprints are looked up by the prop's cfgId, and at() throws when the entry is absent, so a
    // credit under another id fails here.
    EXPECT_EQ(cloth->blueprints.at(2), 3);
    EXPECT_EQ(engines->blueprints.at(3), 4);
    EXPECT_EQ(h.expAdv, expAdv + 10);  // the record's exp, not the cell's count
    EXPECT_EQ(record->exp, 0);
    ASSERT_EQ(cloth->cloths.size(), cloths + 1);
    EXPECT_EQ(cloth->cloths.back().cfgId, 4);
    EXPECT_EQ(cloth->cloths.back().quality, 1);
    ASSERT_EQ(engines->engines.size(), engineCount + 1);
    EXPECT_EQ(engines->engines.back().quality, 2);
    EXPECT_EQ(h.diamond, diamond + 3);
    EXPECT_EQ(h.honor, honor + 2);
    EXPECT_EQ(h.leaf, leaf + 4);
    EXPECT_EQ(h.pence, pence + 500);
    EXPECT_EQ(partners->GetPartnerByDuty(5)->card, partnerCards + 2);
    EXPECT_EQ(h.adCard, adCard + 1);
    EXPECT_EQ(h.weaponTicket, ticket + 6);
    // Exp and Star go to different fields: the Exp cell pays the record's 10 into expAdv, while
    // the Star cell raises exp by its own count of 1.
    EXPECT_EQ(h.exp, exp + 1);
    EXPECT_EQ(orders->eventExp, eventExp + 3);
    EXPECT_EQ(empire->exp, empireExp + 4);
    EXPECT_FALSE(popup().gameObject()->activeSelf());
    EXPECT_EQ(router().layerCount, 0);
    // The cells are dropped on closing, so the next list starts a new layout and cannot credit
    // these again.
    EXPECT_TRUE(popup().items.empty());
}

TEST_F(RewardLayerTest, RowsOfFourWithTheLastRowCentred) {
    const struct {
        int n;
        std::vector<float> lastRow;
    } cases[] = {{5, {0}}, {6, {-100, 100}}, {7, {-200, 0, 200}}, {4, {-300, -100, 100, 300}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // The last row starts where the full rows end: for 6 cells with 2 in the last row, first
        // is 4, and cells 4 and 5 must stand at -100 and 100.
        const int first = c.n - static_cast<int>(c.lastRow.size());
        for (int i = 0; i < static_cast<int>(c.lastRow.size()); ++i)
            EXPECT_FLOAT_EQ(RewardLayer::CellPosition(first + i, c.n).x, c.lastRow[static_cast<std::size_t>(i)]);
        // Integer division gives the row, and rows are 200 apart from y 20 down: the 4th cell is
        // in row 0 at 20, the 5th in row 1 at -180.
        EXPECT_FLOAT_EQ(RewardLayer::CellPosition(c.n - 1, c.n).y, 20.f - 200.f * static_cast<float>((c.n - 1) / 4));
    }
    router().OpenRewardLayer(std::vector<PropMeta>(5, Prop(PropType::Pence, 1)));
    EXPECT_FLOAT_EQ(popup().content->localPosition().y, 100);
}

TEST_F(RewardLayerTest, NothingCanBeClosedUntilTheLastCellHasShown) {
    router().OpenRewardLayer({Prop(PropType::Pence, 1), Prop(PropType::Pence, 1)});
    world.Step(0.2f);
    // At 0.2 s the second cell is still to come. The check 0.3 s later shows that this early press
    // is dropped, not kept for when closing becomes possible.
    PressClose();
    world.Step(0.3f);
    EXPECT_TRUE(popup().gameObject()->activeSelf());
    world.Step(0.5f);
    PressClose();
    world.Step(0.5f);
    EXPECT_FALSE(popup().gameObject()->activeSelf());
}

TEST_F(RewardLayerTest, AnOlderListsAutomaticCloseDoesNotCloseTheListAddedSince) {
    router().OpenRewardLayer({Prop(PropType::Pence, 1)});  // closes by itself 5 s from now
    world.Step(4);
    router().OpenRewardLayer({Prop(PropType::Copper, 1)});  // closes by itself 5 s from now
    // The clock is now at 5.5 s: past the first list's close at 5 s, short of the second's at 9 s.
    // The step to 9.5 s then has to close the popup.
    world.Step(1.5f);
    EXPECT_TRUE(popup().gameObject()->activeSelf());
    world.Step(4);
    EXPECT_FALSE(popup().gameObject()->activeSelf());
    EXPECT_EQ(router().layerCount, 0);
}

TEST_F(RewardLayerTest, APopupClosedByThePlayerIsNotClosedAgainWhenReopened) {
    router().OpenRewardLayer({Prop(PropType::Pence, 1)});
    world.Step(1);
    PressClose();
    // This brings the clock to 4.9 s, so the half second after reopening crosses the 5 s mark of
    // the list already closed by hand.
    world.Step(3.9f);
    router().OpenRewardLayer({});  // closable at once; the first list's close would fall due now
    world.Step(0.5f);
    EXPECT_TRUE(popup().gameObject()->activeSelf());
}

TEST_F(RewardLayerTest, AListAddedWhileOpenJoinsAfterTheCellsShown) {
    router().OpenRewardLayer({Prop(PropType::Pence, 1), Prop(PropType::Pence, 1)});
    world.Step(0.5f);
    router().OpenRewardLayer({Prop(PropType::Copper, 1), Prop(PropType::Copper, 1), Prop(PropType::Copper, 1)});
    // The second list extends the open popup, so it is not counted as another layer.
    EXPECT_EQ(router().layerCount, 1);
    const std::vector<engine::Vector3> at = Positions();
    ASSERT_EQ(at.size(), 5u);
    // Places are worked out for five cells in all, so the two shown first have to move from their
    // two-cell row.
    for (int j = 0; j < 5; ++j) EXPECT_EQ(at[static_cast<std::size_t>(j)], RewardLayer::CellPosition(j, 5)) << j;
}

TEST_F(RewardLayerTest, HugeCountsSaturateInsteadOfWrapping) {
    home().adCard = INT_MAX - 1;
    // Clamping the count to int is not enough: with adCard one below INT_MAX, the sum needs
    // clamping as well.
    router().OpenRewardLayer({Prop(PropType::AdCard, BigDecimal::Parse("1000000000000000000000000000000"))});
    world.Step(1);
    PressClose();
    world.Step(1);
    EXPECT_EQ(home().adCard, INT_MAX);
}

TEST_F(RewardLayerTest, ClosingFreesTheAvatarAndRunsTheNextPresentationStep) {
    int steps = 0;
    // Closing the popup is what runs this queued step. The count must end at 1, so closing may not
    // run it twice.
    home().AddCallBack([&] { ++steps; });
    home().AddMoveLock();
    router().OpenRewardLayer({Prop(PropType::Diamond, 1)});
    world.Step(1);
    PressClose();
    world.Step(0.5f);
    EXPECT_FALSE(home().moveLock);
    EXPECT_EQ(steps, 1);
}

TEST_F(RewardLayerTest, AnEmptyListCanBeClosedAtOnceAndCreditsNothing) {
    const BigDecimal pence = home().pence;
    router().OpenRewardLayer({});
    // With no last cell to wait for, a short step is enough before the press. The layer count
    // still has to return to 0, as for a filled list.
    world.Step(0.3f);
    PressClose();
    world.Step(0.5f);
    EXPECT_FALSE(popup().gameObject()->activeSelf());
    EXPECT_EQ(home().pence, pence);
    EXPECT_EQ(router().layerCount, 0);
}

}  // namespace
