// The gem merchant played on the home scene: with the no-ads perk its gift is ready at once, the
// avatar walking onto its pad takes 10 diamonds, and the 5-hour countdown runs on while the game
// is closed; without the perk its pad offers the perk; below star level 3 it is not there.
#include <optional>

#include <gtest/gtest.h>

#include "GameSceneTest.h"
#include "JoystickPilot.h"
#include "Home/GemMerchant.h"
#include "Home/MerchantTrigger.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "UI/NoAdLayer.h"
#include "UI/RewardLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "support/UiDriver.h"

namespace {

// A step off the pad, toward the camera.
const engine::Vector3 kOffPad(0, 0, 3);

class GemMerchantTest : public gametest::GameSceneTest {
protected:
    void OpenIsland(int level, bool noAd) {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        if (!SaveKeys::pence.Exists(store)) SaveKeys::pence.Save(store, engine::BigDecimal(0));
        SaveKeys::level.Save(store, level);
        SaveKeys::isNoAd.Save(store, noAd);
        Open(SceneNames::home);
        home = HomeManager::Instance();
        merchant = BuildManager::Instance()->gemMerchant.get();
        ASSERT_NE(merchant, nullptr);
        pilot.emplace(world, *home->player.get());
        ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0);
    }
    engine::Vector3 Pad() const { return merchant->GetComponentInChildren<MerchantTrigger>()->transform()->position(); }
    // Onto the pad, and off it again once `done` holds.
    void StepOnPad(const std::function<bool()>& done) {
        const engine::Vector3 pad = Pad();
        ASSERT_GE(pilot->Chase([pad] { return std::optional(pad); }, done, 30 * 30), 0)
            << "the avatar reached the pad";
    }
    void StepOff() { ASSERT_GE(pilot->WalkTo(Pad() + kOffPad, 0.3f, 30 * 10), 0); }
    static LayerHomeManager& router() { return *LayerHomeManager::Instance(); }
    static bool RewardShown() { return router().rewardLayer->gameObject()->activeSelf(); }

    HomeManager* home = nullptr;
    GemMerchant* merchant = nullptr;
    std::optional<gametest::JoystickPilot> pilot;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(GemMerchantTest, APerkOwnerTakesTenDiamondsEveryFiveHoursAlsoWhileTheGameIsClosed) {
    OpenIsland(3, true);
    EXPECT_TRUE(merchant->gameObject()->activeSelf());
    EXPECT_TRUE(merchant->isReady) << "a new game's first gift is ready at once";
    ASSERT_TRUE(merchant->timeBubble);
    const double before = home->diamond;
    StepOnPad([&] { return !merchant->isReady; });
    EXPECT_NEAR(home->timeMerchant, GemMerchant::kGiftSeconds, 1);
    EXPECT_TRUE(RewardShown());
    ASSERT_GT(StepUntil([&] {
        if (RewardShown()) ui.Press("HomeScreens/RewardLayer/Mask");
        return !RewardShown();
    }, 30 * 5), 0);
    EXPECT_EQ(home->diamond - before, 10);
    StepOff();
    const engine::Vector3 pad = Pad();
    ASSERT_GE(pilot->WalkTo(pad, 0.3f, 30 * 10), 0);  // again, with nothing ready
    world.Step(1);
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(home->diamond - before, 10);

    // Closed for two hours: three hours are left.
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    world.clock().Advance(engine::TimeSpan::FromHours(2));
    OpenIsland(3, true);
    EXPECT_FALSE(merchant->isReady);
    ASSERT_TRUE(merchant->timeBubble);
    ASSERT_TRUE(merchant->strip);
    EXPECT_NEAR(merchant->strip->fillAmount(), 0.6f, 0.01f);
    // Closed for six hours more: the gift is ready again on load.
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    world.clock().Advance(engine::TimeSpan::FromHours(6));
    OpenIsland(3, true);
    EXPECT_TRUE(merchant->isReady);
}

TEST_F(GemMerchantTest, WithoutThePerkItsPadOffersThePerkEveryTime) {
    OpenIsland(3, false);
    EXPECT_EQ(merchant->state, -1);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        StepOnPad([] { return router().noAdLayer->gameObject()->activeSelf(); });
        EXPECT_FALSE(RewardShown());
        router().noAdLayer->Close();
        world.Step(1);
        StepOff();
    }
}

TEST_F(GemMerchantTest, BelowStarLevelThreeTheStandIsNotThere) {
    OpenIsland(2, true);
    EXPECT_FALSE(merchant->gameObject()->activeSelf());
}

}  // namespace
