// Home from a won stage with the daily partner box the battle brought: the box screen opens by
// itself, the player taps through it, the first partner holds the box's cards, and the win's exp,
// honor and pence follow before the stage's cage.
#include <array>

#include <gtest/gtest.h>

#include "Managers/FabManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "Scenes/SceneNames.h"
#include "UI/BoxLayer.h"
#include "support/ReturningPlayer.h"
#include "support/StageTripWorld.h"

namespace {

constexpr int kWeaponLevel = 100;
const std::string kBox = "HomeScreens/BoxLayer/Mask/Panel/";

class WonBoxesTest : public gametest::StageTripWorld {
protected:
    // What the stage's result screen hands home after the first stage was won.
    void ComeHomeFromTheFirstStageWith(std::array<int, 4> boxes) {
        Open(SceneNames::home);
        world.Step(2.f);
        FabManager& record = *FabManager::Instance();
        record.isBattled = true;
        record.mode = 0;
        record.result = true;
        record.battleMap = 2;
        record.boxList = boxes;
        record.exp = 20;
        record.honor = 15;
        scenes().LoadScene(SceneNames::home);
        world.StepFrames(2);
    }
};

TEST_F(WonBoxesTest, TheBoxScreenIsTappedThroughAndTheFirstPartnerHoldsItsCards) {
    test::SaveArmedAtTheFirstStage(kWeaponLevel);
    ComeHomeFromTheFirstStageWith({1, 0, 0, 0});
    LayerHomeManager& router = *LayerHomeManager::Instance();
    BoxLayer& box = *router.boxLayer;
    ASSERT_GT(StepUntil([&] { return box.gameObject()->activeSelf(); }, 2 * kFramesPerSecond), 0)
        << "the won box opens on arrival";
    EXPECT_EQ(box.type, BoxLayer::kPartnerBox);
    EXPECT_EQ(box.index, 0);
    EXPECT_FALSE(router.rewardLayer->gameObject()->activeSelf()) << "the earnings wait behind the box";

    const PartnerMeta& first = *PartnerManager::Instance()->GetPartnerByDuty(2);
    const int before = first.card;
    ASSERT_GT(StepUntil([&] { return !box.itemList.empty(); }, 3 * kFramesPerSecond), 0) << "the first card shows";
    ASSERT_TRUE(Press((kBox + "btnSkip").c_str()));
    ASSERT_GT(StepUntil([&] { return Press((kBox + "btnOk").c_str()); }, 2 * kFramesPerSecond), 0);
    EXPECT_FALSE(box.gameObject()->activeSelf());
    EXPECT_EQ(first.card, before + 2) << "a first daily box holds two cards of the first partner";

    ASSERT_GT(StepUntil([&] { return router.rewardLayer->gameObject()->activeSelf(); }, kFramesPerSecond), 0)
        << "then the exp, honor and pence of the win";
}

}  // namespace
