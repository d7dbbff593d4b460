// The box opening screen over the home island: one reveal at a time off the shop's list, skip,
// the result grid, its buttons by price and wallet, crediting on close, buying again, and the
// chain of box slots a won stage battle hands home.
#include <vector>

#include "Data/CfgTask.h"
#include "Managers/BattleManager.h"
#include "Managers/EngineManager.h"
#include "Managers/FabManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "UI/BoxLayer.h"
#include "UI/ShopLayer.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "support/HomeScreenWorld.h"
#include "support/CaseNames.h"

namespace {

using engine::BigDecimal;

const std::string kBox = "HomeScreens/BoxLayer/Mask/Panel/";

// Takes the count before the config id and quality because most lists here need just type and
// count; the braces put them back into PropMeta's own order.
PropMeta Prop(PropType type, BigDecimal count, int cfgId = 0, int quality = 0) { return {type, cfgId, quality, count}; }

class BoxLayerTest : public homescreens::HomeScreenTest {
protected:
    BoxLayer& box() { return *router().boxLayer; }
    ShopLayer& shop() { return *router().shopLayer; }
    // An object that is missing counts as not shown, and so does one under a hidden parent.
    bool Shown(const std::string& path) {
        const engine::GameObject* object = test::UiDriver::Find(path);
        return object && object->activeInHierarchy();
    }
    // Hands the box screen a list as the shop does, on the shop's own list.
    void Open(const std::vector<PropMeta>& items, int type, int index, int repeat, bool isBuy) {
        // The list has to be filled first and passed as the shop's own member, because the box
        // screen takes items off that same list as it reveals them.
        shop().propList = items;
        router().OpenBoxLayer(shop().propList, type, index, repeat, isBuy, false);
    }
    // Boxes fill itemList and bags fill propList, so both are counted. Empty slots are skipped.
    int ShownCells() {
        int shown = 0;
        for (const auto& cell : box().itemList) shown += cell && cell->gameObject()->activeSelf() ? 1 : 0;
        for (const auto& cell : box().propList) shown += cell && cell->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
    // Until the result shows.
    void StepToResult() {
        // isOpenAble stays true while the reveals run. The limit of 600 frames turns an opening
        // that never ends into a failed assertion instead of a hang.
        for (int i = 0; i < 600 && box().isOpenAble; ++i) world.StepFrames(1);
        ASSERT_FALSE(box().isOpenAble);
        world.Step(0.4f);
    }
};

struct CostCase {
    int type, index, repeat, cost;
};

TEST(BoxLayerCost, PricesBuyingTheSameAgain) {
    // Ten at once can cost less than ten singles: 1800 against 10 * 200. A cost of 0 means there
    // is no price, and then buying again is not offered.
    const std::vector<CostCase> cases{
        {0, 0, 1, 0},   {0, 0, 10, 0},   {0, 1, 1, 200}, {0, 1, 10, 1800}, {0, 2, 1, 600},  {0, 2, 10, 5200},
        {0, 3, 1, 300}, {0, 4, 10, 2680}, {1, 0, 1, 80},  {1, 0, 10, 0},    {3, 0, 1, 80},   {3, 1, 1, 300},
        {1, 1, 10, 2680}, {2, 0, 1, 30},  {2, 0, 10, 270},
    };
    for (const CostCase& c : cases) {
        EXPECT_EQ(BoxLayer::Cost(c.type, c.index, c.repeat), c.cost) << c.type << "/" << c.index << " x" << c.repeat;
    }
}

TEST(BoxLayerGrid, RowsOfFourWithTheLastRowCentred) {
    // Four cells fill the first row; the two left over sit at -127 and 127, evenly about the
    // middle, and one row lower.
    const std::vector<float> rewardX{-380, -126, 128, 382, -127, 127};
    for (int i = 0; i < 6; ++i) {
        const engine::Vector3 at = BoxLayer::CellPosition(true, i, 6);
        EXPECT_FLOAT_EQ(at.x, rewardX[static_cast<std::size_t>(i)]) << i;
        EXPECT_FLOAT_EQ(at.y, i < 4 ? 100.f : -205.f) << i;
    }
    EXPECT_FLOAT_EQ(BoxLayer::CellPosition(true, 0, 1).x, 0);
    // The other grid is spaced 210 apart. Three cells start at -210, and a full row of four runs
    // from -315 to 315, so cell 3 of 5 ends the first row and cell 4 begins the second at y -120.
    EXPECT_FLOAT_EQ(BoxLayer::CellPosition(false, 0, 3).x, -210);
    EXPECT_FLOAT_EQ(BoxLayer::CellPosition(false, 3, 5).x, 315);
    EXPECT_FLOAT_EQ(BoxLayer::CellPosition(false, 4, 5).y, -120);
}

TEST_F(BoxLayerTest, RevealsOneItemAtATimeThenShowsTheGridCardsFirst) {
    // The card is put second on purpose, so that list order and grid order differ.
    Open({Prop(PropType::Copper, 300, 0, 2), Prop(PropType::PartnerCard, 2, 4), Prop(PropType::Pence, 50)}, 0, 1, 1, false);
    EXPECT_TRUE(Shown(kBox + "boxNode"));
    // The first reveal falls between 1.0 and 1.3 s.
    world.Step(1.0f);
    EXPECT_EQ(box().itemList.size(), 0u) << "the box is still opening";
    world.Step(0.3f);
    ASSERT_EQ(box().itemList.size(), 1u);
    EXPECT_EQ(shop().propList.size(), 2u) << "taken off the front of the shop's list";
    EXPECT_EQ(ShownCells(), 1);
    StepToResult();
    EXPECT_FALSE(Shown(kBox + "boxNode"));
    ASSERT_EQ(box().itemList.size(), 3u);
    EXPECT_EQ(ShownCells(), 3);
    // The card leads the grid.
    const engine::Vector3 card = box().itemList[1]->transform()->localPosition();
    EXPECT_FLOAT_EQ(card.x, BoxLayer::CellPosition(true, 0, 3).x);
    // Only the positions are sorted. The cells keep their reveal order in itemList, so the copper
    // stays at index 0 but stands in the second grid place.
    EXPECT_FLOAT_EQ(box().itemList[0]->transform()->localPosition().x, BoxLayer::CellPosition(true, 1, 3).x);
    EXPECT_TRUE(Shown(kBox + "btnOk")) << "not bought: OK only";
    EXPECT_FALSE(Shown(kBox + "btnRebuy"));
    // Cards show their count with a times sign, currencies with a plus.
    EXPECT_EQ(box().itemList[1]->txtCount->text(), "\u00d72");
    EXPECT_EQ(box().itemList[0]->txtCount->text(), "+300");
}

TEST_F(BoxLayerTest, SkippingMidwayShowsEveryCellAndThePendingStepsDoNothing) {
    std::vector<PropMeta> six;
    for (int id = 2; id <= 7; ++id) six.push_back(Prop(PropType::PartnerCard, 1, id));
    Open(six, 0, 1, 1, false);
    // The first card comes at 1.17 s and the next ones 0.67 s apart, so the third is out at 2.51 s
    // and the fourth would follow at 3.18 s. This stops at 2.61 s, between them.
    world.Step(1.17f + 0.67f * 2 + 0.1f);  // the third card shows
    ASSERT_EQ(box().itemList.size(), 3u);
    ASSERT_TRUE(ui.Press(kBox + "btnSkip"));
    EXPECT_EQ(box().itemList.size(), 6u);
    EXPECT_FALSE(box().isOpenAble);
    EXPECT_EQ(shop().propList.size(), 3u) << "the skipped items stay on the list until the close";
    // Runs past 4.52 s, when the sixth reveal would have come. Steps still pending would add cells
    // beyond the six that the skip has made.
    world.Step(3);
    EXPECT_EQ(box().itemList.size(), 6u);
    EXPECT_EQ(ShownCells(), 6);
    // Index 4 of six is the first cell of the centred second row.
    EXPECT_FLOAT_EQ(box().itemList[4]->transform()->localPosition().x, -127);
}

TEST_F(BoxLayerTest, SkipWaitsForTheFirstRevealOfADelayedOpening) {
    // The last argument asks for the delayed form, which draws its items a moment after the screen
    // opens.
    shop().OpenPartnerBox(0, 1, false, true);
    world.Step(0.1f);
    // The button can be pressed already, but the press must have no effect: the list is not drawn
    // yet, and a skip now would end with an empty result.
    ASSERT_TRUE(ui.Press(kBox + "btnSkip"));
    EXPECT_TRUE(box().isOpenAble) << "the box is still being drawn";
    StepToResult();
    EXPECT_EQ(box().itemList.size(), 2u) << "the cards and the coins";
}

struct ButtonsCase {
    const char* name;
    int type, index, repeat;
    bool isBuy;
    double diamonds;
    bool rebuy;
    const char* label;

    // GoogleTest finds this by argument-dependent lookup and prints the case by its name instead
    // of as raw bytes.
    friend void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }
};

class BoxLayerButtonsTest : public BoxLayerTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(BoxLayerButtonsTest, OffersBuyingAgainOnlyWhenBoughtPricedAndAffordable) {
    const ButtonsCase& c = GetParam();
    home().diamond = c.diamonds;
    Open({Prop(PropType::Copper, 100, 0, 2)}, c.type, c.index, c.repeat, c.isBuy);
    StepToResult();
    // The rebuy and back buttons appear together, and OK takes their place when buying again is
    // not offered.
    EXPECT_EQ(Shown(kBox + "btnRebuy"), c.rebuy);
    EXPECT_EQ(Shown(kBox + "btnBack"), c.rebuy);
    EXPECT_EQ(Shown(kBox + "btnOk"), !c.rebuy);
    if (c.rebuy) {
        EXPECT_EQ(box().txtBtn->text(), engine::Localization::Instance().Get(c.label));
        EXPECT_EQ(box().txtCost->text(), std::to_string(box().cost));
    }
}

// Each refused case fails a single condition: the daily box has no price, 79 diamonds are one
// short of 80, and the last was not bought although the wallet is full. Exactly the price, 80 or
// 2680, is enough.
INSTANTIATE_TEST_SUITE_P(
    Offers, BoxLayerButtonsTest,
    ::testing::Values(ButtonsCase{"DailyBoxFromTheShop", 0, 0, 1, true, 5000, false, ""},
                      ButtonsCase{"BasicBagWithEnough", 1, 0, 1, true, 80, true, "Buy1More"},
                      ButtonsCase{"BasicBagOneShort", 1, 0, 1, true, 79, false, ""},
                      ButtonsCase{"TenPremiumBags", 3, 1, 10, true, 2680, true, "Buy10More"},
                      ButtonsCase{"NotBought", 0, 1, 1, false, 5000, false, ""}),
    test::PrintedName());

TEST_F(BoxLayerTest, OkCreditsThePartnerBoxWithFlyInsAndRunsTheNextStep) {
    HomeManager& h = home();
    const BigDecimal copper = h.copper, pence = h.pence;
    const double diamond = h.diamond;
    // The partner is looked up by duty 4 and the card item below carries config id 4; both must
    // mean the same partner for the count to rise by 3.
    const int cards = PartnerManager::Instance()->GetPartnerByDuty(4)->card;
    bool next = false;
    // Queues a step behind the box screen, to see that closing it lets the queue go on.
    h.AddCallBack([&next] { next = true; });
    Open({Prop(PropType::PartnerCard, 3, 4), Prop(PropType::Copper, 200, 0, 2), Prop(PropType::Pence, 40),
          Prop(PropType::Diamond, 600, 0, 1)},
         0, 3, 1, false);
    // Press reports false for a button that is hidden.
    EXPECT_FALSE(ui.Press(kBox + "btnOk")) << "hidden until the result";
    StepToResult();
    EXPECT_EQ(h.copper, copper) << "nothing before the close";
    ASSERT_TRUE(ui.Press(kBox + "btnOk"));
    world.Step(1.5f);
    EXPECT_EQ(h.copper, copper + 200);
    EXPECT_EQ(h.pence, pence + 40);
    EXPECT_EQ(h.diamond, diamond + 600);
    EXPECT_EQ(PartnerManager::Instance()->GetPartnerByDuty(4)->card, cards + 3);
    EXPECT_FALSE(box().gameObject()->activeSelf());
    EXPECT_TRUE(shop().propList.empty());
    EXPECT_TRUE(next) << "the presentation queue goes on";
}

TEST_F(BoxLayerTest, ABagIsOnlyShownItsContentsWereGrantedWhenDrawn) {
    shop().OpenEngineBag(0, 1, false, false);
    // Counted after the opening, when the draw has already granted the engine, so closing the
    // screen must leave the number as it is.
    const std::size_t engines = EngineManager::Instance()->engines.size();
    StepToResult();
    EXPECT_GE(box().propList.size(), 2u) << "the engine and its cards";
    EXPECT_TRUE(box().itemList.empty());
    ASSERT_TRUE(ui.Press(kBox + "btnOk"));
    world.Step(0.5f);
    EXPECT_EQ(EngineManager::Instance()->engines.size(), engines) << "nothing credited twice";
}

TEST_F(BoxLayerTest, BuyingAgainCreditsWithoutFlyInsPaysAndOpensTheSameAgain) {
    HomeManager& h = home();
    h.diamond = 1000;
    SaveManager::Instance()->payMeta.boxFreeNum = 1;
    bool next = false;
    h.AddCallBack([&next] { next = true; });
    // Index 1 costs 200 for a single box, well within the 1000 diamonds, so the rebuy button is
    // there when the result shows.
    shop().OpenPartnerBox(1, 1, true, false);
    StepToResult();
    const int shown = static_cast<int>(box().itemList.size());
    ASSERT_GT(shown, 0);
    ASSERT_TRUE(ui.Press(kBox + "btnRebuy"));
    // One price of 200 has gone, and at once, without waiting for the new opening to finish.
    EXPECT_DOUBLE_EQ(h.diamond, 800);
    EXPECT_TRUE(box().gameObject()->activeSelf()) << "the same screen opens again";
    EXPECT_TRUE(box().isOpenAble);
    EXPECT_TRUE(box().isShopping);
    EXPECT_FALSE(next) << "the queue waits for the last opening's close";
    StepToResult();
    // The 800 left still cover another box, so the way out is the back button and not OK.
    ASSERT_TRUE(ui.Press(kBox + "btnBack"));
    world.Step(0.5f);
    EXPECT_TRUE(next);
}

// The won boxes open in slot order, the first at once and delayed, each later one as its
// predecessor's screen closes, and the exp, honor and pence 0.2 s after the last.
TEST_F(BoxLayerTest, AWonStageOpensItsBoxSlotsInOrderThenTheEarnings) {
    FabManager& fab = *FabManager::Instance();
    // Each entry is the number of boxes in its slot: one partner box, none in the second slot, two
    // cloth bags and one engine bag. The empty slot is passed over without opening a screen.
    fab.boxList = {1, 0, 2, 1};
    fab.exp = 5;
    fab.honor = 7;
    fab.pence = BigDecimal(90);
    BattleManager::Instance()->ReceiveReward();
    ASSERT_TRUE(box().gameObject()->activeSelf());
    EXPECT_EQ(box().type, BoxLayer::kPartnerBox);
    EXPECT_EQ(box().index, 0);
    EXPECT_TRUE(shop().propList.empty()) << "the delayed form draws a moment later";
    world.Step(0.3f);
    EXPECT_FALSE(shop().propList.empty());
    // This makes 1.5 s in all. A plain opening would have shown its first item at 1.17 s; with the
    // half second added it comes at about 1.67 s.
    world.Step(1.2f);
    EXPECT_TRUE(box().itemList.empty()) << "the delayed opening holds half a second longer";
    world.Step(0.3f);
    EXPECT_EQ(box().itemList.size(), 1u);

    const auto tapThrough = [&] {
        StepToResult();
        ASSERT_TRUE(ui.Press(kBox + "btnOk"));
        // A single frame is enough, as the next slot opens while the screen before it closes.
        world.StepFrames(1);
    };
    tapThrough();
    ASSERT_TRUE(box().gameObject()->activeSelf());
    EXPECT_EQ(box().type, BoxLayer::kClothBag);
    EXPECT_EQ(box().index, 0);
    EXPECT_EQ(box().repeat, 2);
    tapThrough();
    ASSERT_TRUE(box().gameObject()->activeSelf());
    EXPECT_EQ(box().type, BoxLayer::kEngineBag);
    EXPECT_EQ(box().repeat, 1);
    tapThrough();
    EXPECT_FALSE(box().gameObject()->activeSelf());
    // Still short of the 0.2 s pause before the earnings; the next step goes past it.
    world.Step(0.1f);
    EXPECT_FALSE(router().rewardLayer->gameObject()->activeSelf());
    world.Step(0.2f);
    ASSERT_TRUE(router().rewardLayer->gameObject()->activeSelf());
    ASSERT_EQ(router().rewardLayer->items.size(), 3u);
    EXPECT_EQ(router().rewardLayer->items[0]->type, PropType::Exp);
    EXPECT_EQ(router().rewardLayer->items[1]->type, PropType::Honor);
    EXPECT_EQ(router().rewardLayer->items[2]->type, PropType::Pence);
}

struct TaskBoxCase {
    const char* name;
    int rewardType;
    const char* reward;
    int type, index, repeat;

    friend void PrintTo(const TaskBoxCase& c, std::ostream* os) { *os << c.name; }
};

class TaskBoxRewardTest : public BoxLayerTest, public ::testing::WithParamInterface<TaskBoxCase> {};

// A claim's boxes and bags open at once; its star exp waits behind their screen.
TEST_P(TaskBoxRewardTest, AClaimOpensItsBoxesBeforeItsStarExp) {
    const TaskBoxCase& c = GetParam();
    auto& table = const_cast<CfgTask&>(CfgTask::Instance());
    auto* row = const_cast<TaskData*>(table.GetData(1));
    // The table is shared by the whole process, so the row is copied here and put back right after
    // the claim, before the first assertion that could end the test early.
    const TaskData saved = *row;
    row->rewardType = c.rewardType;
    row->reward = c.reward;
    TaskManager& tasks = *TaskManager::Instance();
    // Both number fields hold the task's own target, so the task counts as fulfilled and can be
    // claimed.
    tasks.tasks = {TaskMeta{1, saved.num, saved.num}};
    tasks.TaskComplete(1);
    *row = saved;
    ASSERT_TRUE(box().gameObject()->activeSelf());
    EXPECT_EQ(box().type, c.type);
    EXPECT_EQ(box().index, c.index);
    EXPECT_EQ(box().repeat, c.repeat);
    EXPECT_FALSE(box().isShopping);
    EXPECT_EQ(tasks.rewardList.size(), 1u) << "the star exp alone";
    EXPECT_FALSE(router().rewardLayer->gameObject()->activeSelf());
    StepToResult();
    ASSERT_TRUE(ui.Press(kBox + "btnOk"));
    world.Step(0.2f);
    ASSERT_TRUE(router().rewardLayer->gameObject()->activeSelf());
    ASSERT_EQ(router().rewardLayer->items.size(), 1u);
    EXPECT_EQ(router().rewardLayer->items[0]->type, PropType::Star);
}

// The reward type chooses the kind of box and its index, and the reward text is the number to
// open: type 10 with "3" opens three cloth bags as one screen with repeat 3.
INSTANTIATE_TEST_SUITE_P(Rewards, TaskBoxRewardTest,
                         ::testing::Values(TaskBoxCase{"DailyBoxes", 4, "2", 0, 0, 2},
                                           TaskBoxCase{"BasicBox", 9, "1", 0, 1, 1},
                                           TaskBoxCase{"ClothBags", 10, "3", 1, 0, 3},
                                           TaskBoxCase{"EngineBag", 11, "1", 3, 0, 1}),
                         test::PrintedName());

}  // namespace
