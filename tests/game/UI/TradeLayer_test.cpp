// The trade call screen on the home scene: each call by diamonds or ad brings the plane on the
// next tick and spends exactly once, the landing closes the screen, the refusals spend
// nothing, and a trader called by ad locks the ad call for 30 s once it has flown off.
#include "UI/TradeLayer.h"

#include <gtest/gtest.h>

#include "Home/Airport.h"
#include "Home/Customer.h"
#include "Managers/DropManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "support/GameSceneTest.h"
#include "support/UiDriver.h"

namespace {

// In these paths, as in the layer's fields, btn is the call by ad and btnDiamond the call by
// diamonds.
constexpr const char* kDiamondCall = "HomeScreens/TradeLayer/Mask/Panel/btnDiamond";
constexpr const char* kAdCall = "HomeScreens/TradeLayer/Mask/Panel/btn";
constexpr const char* kCooldown = "HomeScreens/TradeLayer/Mask/Panel/btn/txtCd";
constexpr const char* kTime = "HomeScreens/TradeLayer/Mask/Panel/txtTime";

class TradeCallTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        // The save is written before the scene is opened, because the scene starts from it: guide
        // finished, last save at the current time, and an airport that is built and counting down
        // to its next trader.
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::saveTime.Save(store, world.clock().Now());
        AirportMeta airport;
        airport.stage = BuildStage::Built;
        airport.tradeState = OrderManager::kCounting;
        SaveKeys::airport.Save(store, airport);
        Open(SceneNames::home);
        home = HomeManager::Instance();
        orders = OrderManager::Instance();
        // Waits until the home scene lets the player move, then confirms that no trader has
        // arrived in the meantime.
        ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0);
        ASSERT_EQ(orders->tradeState, OrderManager::kCounting);
    }

    TradeLayer& screen() { return *LayerHomeManager::Instance()->tradeLayer; }
    // Returns void because gtest's ASSERT macros need that. The step matters as well: the buttons
    // are pressed only once the screen has finished opening.
    void OpenScreen() {
        LayerHomeManager::Instance()->OpenTradeLayer();
        world.Step(1);  // its opening motion
        ASSERT_TRUE(screen().IsOpen());
    }
    // True while a trader is present, whether it was called or came when the countdown ran out.
    bool Landed() const { return orders->tradeState == OrderManager::kPresent; }
    // The trader's visit ends: back at its plane, which leaves.
    void PlaneLeaves() {
        Customer* trader = orders->airport->customer.get();
        // The trader must at least have started toward its spot before the plane is sent away.
        // Afterwards the order manager is back to counting, which the last assertion confirms.
        ASSERT_GT(StepUntil([&] { return trader->stage >= Customer::kWalkingToSpot; }, 30 * 5), 0);
        orders->airport->LeaveAirPlane();
        ASSERT_EQ(orders->tradeState, OrderManager::kCounting);
    }

    HomeManager* home = nullptr;
    OrderManager* orders = nullptr;
    // The driver moves time through this fixture's world, so a press can advance the game by some
    // frames.
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(TradeCallTest, EachCallBringsThePlaneOnTheNextTickAndSpendsExactlyOnce) {
    struct Case {
        const char* name;
        const char* button;
        double diamonds;
        // Stands for the perk that makes the call by ad cost no card.
        bool noAd;
        int adCards;
        double diamondsAfter;
        int adCardsAfter;
        bool byAd;  // marks the trader for the cool-down
    };
    // A call costs 100 diamonds or one ad card. The first case holds exactly the price and ends at
    // 0, the second goes from 2 cards to 1 with its diamonds untouched, and the third keeps its 3
    // cards thanks to the perk.
    const Case cases[] = {
        {"diamonds exactly", kDiamondCall, 100, false, 2, 0, 2, false},
        {"ad card", kAdCall, 150, false, 2, 150, 1, true},
        {"no-ads perk keeps the cards", kAdCall, 150, true, 3, 150, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens the scene anew for each case and points home and orders at the new managers.
        // Balances and timers are set after this, since they belong to the scene just opened.
        SetUp();
        home->diamond = c.diamonds;
        home->isNoAd = c.noAd;
        home->adCard = c.adCards;
        DropManager::Instance()->speakerDuration = 50;  // a hot sale already runs
        // The time that a call by diamonds adds to the hot sale: a fixed part plus the rate the
        // partner manager gives for 25.
        const float hotSale = static_cast<float>(PartnerManager::Instance()->GetRate(25)) + TradeLayer::kHotSaleSeconds;
        OpenScreen();

        ASSERT_TRUE(ui.Press(c.button));
        // A second press before the plane lands calls nothing more.
        ui.Press(c.button);
        // The second press must not charge again. Whether the press itself is accepted does not
        // matter, so its result is not checked.
        EXPECT_EQ(home->diamond, c.diamondsAfter);
        EXPECT_EQ(home->adCard, c.adCardsAfter);
        EXPECT_EQ(orders->isAdAchive[1], c.byAd);
        // Diamonds lengthen the 50 seconds already running, while a call by ad leaves them alone.
        // The tolerance covers the second that OpenScreen steps and a little more.
        EXPECT_NEAR(DropManager::Instance()->speakerDuration, 50 + (c.byAd ? 0 : hotSale), 1.1f);
        ASSERT_GT(StepUntil([&] { return Landed(); }, 31), 0) << "on the next tick";
        world.Step(0.5f);
        EXPECT_FALSE(screen().gameObject()->activeSelf()) << "the landing closes it";
        // The counter of open layers must return to zero, or the home scene would still count a
        // screen that is gone.
        EXPECT_EQ(LayerHomeManager::Instance()->layerCount, 0);
    }
}

TEST_F(TradeCallTest, TooFewDiamondsOpenTheDiamondPopupAndSpendNothing) {
    // One diamond short of the price.
    home->diamond = 99;
    OpenScreen();
    ASSERT_TRUE(ui.Press(kDiamondCall));
    EXPECT_EQ(home->diamond, 99);
    EXPECT_TRUE(LayerHomeManager::Instance()->diamondFrame->gameObject()->activeSelf());
    // Gives a wrongly accepted call two seconds in which to bring the plane.
    world.Step(2);
    EXPECT_FALSE(Landed());
}

TEST_F(TradeCallTest, WhileATraderIsBusyBothCallsAreOffAndSpendNothing) {
    home->diamond = 500;
    home->adCard = 3;
    // Sets the countdown to its end, so the trader comes on its own and without the mark of a call
    // by ad.
    orders->tradeTime = orders->GetTradeTimeMax();
    ASSERT_GT(StepUntil([&] { return Landed(); }, 40), 0);
    OpenScreen();
    EXPECT_FALSE(screen().btnDiamond->interactable());
    EXPECT_FALSE(screen().btn->interactable());
    // Goes past the disabled buttons to the handler for both kinds of call. It has to refuse by
    // itself, leaving both balances and the ad mark as they were.
    screen().DoAccept(0);  // even when asked directly
    screen().DoAccept(1);
    EXPECT_EQ(home->diamond, 500);
    EXPECT_EQ(home->adCard, 3);
    EXPECT_FALSE(orders->isAdAchive[1]);
}

TEST_F(TradeCallTest, ATraderCalledByAdLocksTheAdCallForThirtySecondsAfterItsPlaneLeft) {
    home->adCard = 5;
    OpenScreen();
    ASSERT_TRUE(ui.Press(kAdCall));
    ASSERT_GT(StepUntil([&] { return Landed(); }, 40), 0);
    PlaneLeaves();
    EXPECT_FALSE(orders->isAdAchive[1]) << "the mark lasts until its trader has left";
    // The wait begins when the plane leaves. This step and the second inside OpenScreen use up 2.5
    // of its 30 seconds, so the call by ad is still locked.
    world.Step(1.5f);
    OpenScreen();
    EXPECT_FALSE(screen().btn->interactable());
    EXPECT_TRUE(ui.Find(kCooldown)->activeSelf());
    EXPECT_TRUE(screen().btnDiamond->interactable()) << "diamonds still call";
    // Brings the time since departure to 32.5 seconds, past the lock, with the screen open
    // throughout.
    world.Step(30);
    EXPECT_TRUE(screen().btn->interactable()) << "unlocks itself while open";
    // The remaining time is cut to whole seconds, not rounded: 12.7 seconds left would read "12s".
    EXPECT_EQ(ui.TextOf(kTime), std::to_string(static_cast<int>(orders->GetTradeTimeMax() - orders->tradeTime)) + "s");

    // A plane that came on its own starts no wait when its trader leaves.
    orders->tradeTime = orders->GetTradeTimeMax();
    ASSERT_GT(StepUntil([&] { return Landed(); }, 40), 0);
    PlaneLeaves();
    EXPECT_EQ(orders->tradeCd, 0);
}

}  // namespace
