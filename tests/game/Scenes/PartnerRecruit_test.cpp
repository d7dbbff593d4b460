// A returning player at the first island's recruiting task recruits a partner as at the window:
// the HUD's partner button opens the partners screen, the partner that holds a card opens its
// detail frame, the level-up recruits it, and the task banner's task is done and claimed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/CfgPartner.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "Managers/TaskmentMeta.h"
#include "Scenes/SceneNames.h"
#include "UI/ItemPartner.h"
#include "UI/PartnerFrame.h"
#include "UI/PartnerLayer.h"
#include "UI/RewardLayer.h"
#include "UI/UIHomeManager.h"
#include "support/GameSceneTest.h"
#include "support/ReturningPlayer.h"
#include "support/ScenePath.h"
#include "support/UiDriver.h"

namespace {

using engine::BigDecimal;

constexpr int kRecruitTask = 15;  // the first island's "recruit a partner" row
constexpr int kRecruitType = 21;
constexpr int kMachines = 14;
constexpr int kFirstPartner = 2;  // the partner of the first machine, which the tutorial built
const std::string kBanner = "HomeCanvas/HUD/TaskPanel/banner";

using test::PathOf;

class PartnerRecruitTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        test::SavePastTheTutorial();
        engine::SaveStore& store = GameSaveStore();
        std::vector<MachineMeta> machines(kMachines, MachineMeta{-1, 0, 0, 1, 1, 0, 0, ""});
        machines[0] = MachineMeta{1, 0, 0, 1, 1, 0, 0, ""};
        SaveKeys::machine.Save(store, SaveArray<MachineMeta>(machines));
        TaskmentMeta chain;
        chain.tasks = std::vector<TaskMeta>{TaskMeta{kRecruitTask, "1", "0"}};
        chain.maxId = kRecruitTask - 1;
        SaveKeys::task.Save(store, chain);
        // A card of the first partner, and the copper of its first level.
        std::vector<PartnerMeta> roster;
        for (int duty = 1; duty <= PartnerManager::kPartners; ++duty)
            roster.push_back(PartnerMeta{duty, PartnerManager::QualityOf(duty), 0, duty == kFirstPartner ? 1 : 0, 0});
        SaveKeys::partner.Save(store, SaveArray<PartnerMeta>(roster));
        // The wallet loads with its pence.
        SaveKeys::pence.Save(store, BigDecimal(0));
        SaveKeys::copper.Save(store, BigDecimal(CfgPartner::Instance().GetData(0)->leaf1));

        Open(SceneNames::home);
        home = HomeManager::Instance();
        tasks = TaskManager::Instance();
        router = LayerHomeManager::Instance();
        ASSERT_TRUE(home && tasks && router);
        ASSERT_GT(StepUntil([&] { return !home->moveLock && router->layerCount == 0; }, 30 * 6), 0);
    }

    HomeManager* home = nullptr;
    TaskManager* tasks = nullptr;
    LayerHomeManager* router = nullptr;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(PartnerRecruitTest, RecruitingTheFirstPartnerCompletesTheRecruitingTask) {
    ASSERT_EQ(TaskManager::TypeOf(tasks->tasks.front().taskId), kRecruitType);
    UIHomeManager* hud = UIHomeManager::Instance();
    ASSERT_TRUE(UIHomeManager::GetBtnAvailable(hud->btnPartner.get())) << "the task opens the partners";
    EXPECT_TRUE(hud->markRedPartner->activeSelf()) << "a card and the copper for it";

    ASSERT_TRUE(ui.Press(PathOf(*hud->btnPartner)));
    ASSERT_GT(StepUntil([&] { return router->partnerLayer->IsOpen(); }, 30), 0);
    world.Step(0.6f);
    const ItemPartner* cell = router->partnerLayer->CellOf(kFirstPartner);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->state, ItemPartner::kObtainable);
    EXPECT_TRUE(cell->MarkShown());
    EXPECT_TRUE(router->partnerLayer->tabMarks[0]->activeSelf());

    ASSERT_TRUE(ui.Press(PathOf(*cell->btnUncollect)));
    ASSERT_GT(StepUntil([&] { return router->partnerFrame->IsOpen(); }, 30), 0);
    world.Step(0.4f);
    ASSERT_TRUE(ui.Press(PathOf(*router->partnerFrame->btnLevelUp->gameObject())));

    EXPECT_EQ(PartnerManager::Instance()->GetPartnerByDuty(kFirstPartner)->level, 1);
    EXPECT_EQ(home->copper, BigDecimal());
    EXPECT_TRUE(TaskManager::IsDone(tasks->tasks.front())) << "task progress " << tasks->tasks.front().current;
    EXPECT_EQ(cell->state, ItemPartner::kOwned);
    EXPECT_FALSE(hud->markRedPartner->activeSelf());

    ASSERT_TRUE(ui.Press(PathOf(*router->partnerFrame->btnClose->gameObject())));
    world.Step(0.5f);
    ASSERT_TRUE(ui.Press(PathOf(*router->partnerLayer->btnClose->gameObject())));
    ASSERT_GT(StepUntil([&] { return !router->partnerLayer->gameObject()->activeSelf(); }, 30 * 2), 0);
    EXPECT_TRUE(PartnerManager::Instance()->newPartnerIds.empty()) << "the showcase took the recruit";
    ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 30 * 8), 0) << "the camera comes back";

    // The banner claims the task, and the chain moves on.
    ASSERT_GT(StepUntil([&] {
        const engine::GameObject* claim = test::UiDriver::Find(kBanner + "/btnReward");
        return claim && claim->activeInHierarchy();
    }, 30 * 3), 0);
    ASSERT_TRUE(ui.Press(kBanner + "/btnReward"));
    ASSERT_GT(StepUntil([&] { return router->rewardLayer->IsOpen(); }, 30 * 3), 0);
    EXPECT_EQ(tasks->maxId, kRecruitTask);
}

}  // namespace
