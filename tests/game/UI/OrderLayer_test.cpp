// The order screen's hot sale: its length by the hot-sale partner and the engines' bonus, one
// purchase for exactly 100 diamonds while none runs, and the diamond popup when short.
#include "UI/OrderLayer.h"

#include <gtest/gtest.h>

#include "Managers/DropManager.h"
#include "Managers/EngineManager.h"
#include "Managers/PartnerManager.h"
#include "UI/DiamondFrame.h"
#include "engine/core/GameObject.h"
#include "support/HomeScreenWorld.h"

namespace {

constexpr const char* kHot = "HomeScreens/OrderLayer/Mask/Panel/btnHot";
constexpr const char* kSpeakerMax = "HomeScreens/OrderLayer/Mask/Panel/btnHot/txtSpeakerMax";

class OrderScreenTest : public homescreens::HomeScreenTest {
protected:
    // Opens the screen anew for each case, so its texts are built from the partner level and bonus
    // set just before.
    OrderLayer& OpenScreen() {
        router().OpenOrderLayer();
        world.Step(1);  // its opening motion
        return *router().orderLayer;
    }
    // Seconds left of the running sale; 0 means none runs.
    static float HotSale() { return DropManager::Instance()->speakerDuration; }
};

TEST_F(OrderScreenTest, TheHotSaleLastsThePartnersSecondsAndTheEnginesBonusOnTopOfThreeAndAHalfMinutes) {
    struct Case {
        int level;  // of the hot-sale partner: 1 gives 30 s, 2 gives 60 s
        int bonus;
        const char* shown;
        float seconds;
    };
    // The base is 210 seconds. Level 2 adds 60 for 270, level 1 adds 30 for 240, and a bonus of 15
    // on top of that gives 255.
    for (const Case c : {Case{2, 0, "4m30s", 270}, Case{1, 0, "4m", 240}, Case{1, 15, "4m15s", 255}}) {
        SCOPED_TRACE(c.shown);
        PartnerManager::Instance()->GetPartnerByDuty(OrderLayer::kHotSaleDuty)->level = c.level;
        EngineManager::Instance()->speakerBonus = c.bonus;
        // Ends the sale left by the previous case, which would otherwise keep the button inert.
        DropManager::Instance()->speakerDuration = 0;
        home().diamond = 100;
        OrderLayer& screen = OpenScreen();
        EXPECT_EQ(ui.TextOf(kSpeakerMax), c.shown);
        ASSERT_TRUE(ui.Press(kHot));
        EXPECT_EQ(home().diamond, 0);
        EXPECT_NEAR(HotSale(), c.seconds, 1e-3f);
        EXPECT_FALSE(screen.btnHot->interactable()) << "inert while the hot sale runs";
        // Refilled so that the refusal below comes from the running sale and not from a lack of
        // diamonds.
        home().diamond = 100;
        // Called directly because the inert button would not pass a press on, so the method's own
        // check is what gets tested.
        screen.DoHot();
        EXPECT_EQ(home().diamond, 100) << "no second purchase while one runs";
        screen.Close();
        world.Step(1);
    }
}

TEST_F(OrderScreenTest, TooFewDiamondsOpenTheDiamondPopupAndBuyNothing) {
    // One diamond below the price, the closest balance that must still be refused.
    home().diamond = 99;
    OpenScreen();
    ASSERT_TRUE(ui.Press(kHot));
    EXPECT_EQ(home().diamond, 99);
    EXPECT_EQ(HotSale(), 0);
    EXPECT_TRUE(router().diamondFrame->gameObject()->activeSelf());
}

}  // namespace
