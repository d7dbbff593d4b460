// The first island's task chain, played on the real home scene as a player plays it: the test
// reads the banner's task, does what it asks with the joystick and the pads (harvest, upgrade on
// the machine and office screens, pay build sites, hire robots, serve customers, forge and level
// a weapon, win the first stage and free its traveler, recruit a partner), and claims each task from the banner. Each build site a task asks for opens when the task comes.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/CfgTask.h"
#include "Home/BattleField.h"
#include "Home/BattleStage.h"
#include "Home/Builder.h"
#include "Home/Cage.h"
#include "Home/Cashier.h"
#include "Home/CropOffice.h"
#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Home/DollPlayerController.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Home/LayerTrigger.h"
#include "Home/RefineMachine.h"
#include "Home/RobotController.h"
#include "Home/Slime.h"
#include "Home/SmithHouse.h"
#include "Home/Traveler.h"
#include "Home/WareHouse.h"
#include "Home/WorkerOffice.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "Scenes/SceneNames.h"
#include "UI/CustomerRewardLayer.h"
#include "UI/DialogLayer.h"
#include "UI/EquipLayer.h"
#include "UI/GuideArrow.h"
#include "UI/ItemPartner.h"
#include "UI/MachineLayer.h"
#include "UI/NewFeatureLayer.h"
#include "UI/OfficeLayer.h"
#include "UI/PartnerFrame.h"
#include "UI/PartnerLayer.h"
#include "UI/RewardLayer.h"
#include "UI/SmithLayer.h"
#include "UI/UIHomeManager.h"
#include "UI/WeaponHomeFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "support/JoystickPilot.h"
#include "support/ScenePath.h"
#include "support/StageTripWorld.h"
#include "support/UiDriver.h"
#include "support/WeaponSteps.h"

namespace {

using engine::BigDecimal;
using engine::Vector3;

constexpr int kMachines = 14;
constexpr int kFirstGain2 = 0;
constexpr int kFirstGain3 = 2;
constexpr int kRobots = 4;
// What the tutorial leaves: the first machine of each kind built, and a purse that the test's
// upgrades and sites draw on (the tutorial's own earnings would take minutes of harvesting).
constexpr int kPurse = 400000;
constexpr int kGain3Stock = 36;
constexpr float kOnPad = 1.6f;  // closer than this to a pad's middle, the avatar stands on it
const std::string kBanner = "HomeCanvas/HUD/TaskPanel/banner";
const std::string kMachinePanel = "HomeScreens/MachineLayer/Mask/Panel/";
const std::string kOfficePanel = "HomeScreens/OfficeLayer/Mask/Panel/";
constexpr const char* kRewardMask = "HomeScreens/RewardLayer/Mask";
constexpr const char* kCustomerClaim = "HomeScreens/CustomerRewardLayer/Mask/Panel/Tip/btnClaim";
constexpr const char* kDialogClose = "HomeScreens/DialogLayer/Mask/Panel/btnClose";

// The rows the island's chain has from its start up to the first partner's recruiting, and what
// each asks for.
constexpr int kHarvest = 3, kUpgradeFirst = 52, kUpgradeGain3 = 58, kMineOffice = 11, kGatherSpeed = 5,
              kWorkerOffice = 12, kMiner = 135, kSpeedFirst = 50, kRefiner = 136, kBoatOrders = 18,
              kSmithHouse = 112, kForge = 109, kWeaponLevelUp = 114,
              kFirstStage = 29, kRecruit = 21;
constexpr int kFirstPartner = 2;  // the first machine's partner

class TaskChainTest : public gametest::StageTripWorld {
protected:
    void SetUp() override {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::pence.Save(store, BigDecimal(kPurse));
        std::vector<SlimeMeta> slimes(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp});
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{slimes});
        std::vector<MachineMeta> machines(kMachines, MachineMeta{-1, 0, 0, 1, 1, 0, 0, ""});
        machines[kFirstGain2] = MachineMeta{1, 0, 0, 1, 1, 0, 0, ""};
        machines[kFirstGain3] = MachineMeta{1, 0, 0, 1, 1, 0, 0, ""};
        SaveKeys::machine.Save(store, SaveArray<MachineMeta>(machines));
        // Every robot waits locked for the task that offers it.
        std::vector<WorkerMeta> workers(kRobots + 1);
        for (std::size_t i = 1; i < workers.size(); ++i) workers[i] = WorkerMeta{-1, 1, {}, ""};
        SaveKeys::workers.Save(store, SaveArray<WorkerMeta>(workers));
        SaveKeys::wareHouse.Save(store, WareHouseMeta{std::vector<int>(kGain3Stock, static_cast<int>(GainsType::Gain3))});

        Open(SceneNames::home);
        TakeTheIsland();
        ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0) << "the walk in through the gate";
    }

    // The island's managers and avatar, built anew each time the home scene loads.
    void TakeTheIsland() {
        home = HomeManager::Instance();
        tasks = TaskManager::Instance();
        router = LayerHomeManager::Instance();
        avatar = home ? home->player.get() : nullptr;
        ASSERT_TRUE(home && tasks && router && avatar);
        pilot.emplace(world, *avatar);
    }

    int Type() const { return tasks->tasks.empty() ? 0 : TaskManager::TypeOf(tasks->tasks.front().taskId); }
    bool Done() const { return !tasks->tasks.empty() && TaskManager::IsDone(tasks->tasks.front()); }
    static bool Shows(const std::string& path) {
        const engine::GameObject* o = test::UiDriver::Find(path);
        return o && o->activeInHierarchy();
    }
    bool Idle() const { return !home->moveLock && router->layerCount == 0; }
    // The star level-up, the offer it queues and the feature announcements that claims bring are
    // tapped shut.
    void WaitIdle() {
        const std::vector<std::string> popups{"HomeScreens/LevelStarUpLayer", "HomeScreens/NoAdLayer",
                                              "HomeScreens/NewFeatureLayer", "HomeScreens/PackFrame0",
                                              "HomeScreens/PackFrame1", "HomeScreens/PackFrame2",
                                              "HomeScreens/PackFrame3"};
        ASSERT_GT(StepUntil([&] {
            for (const std::string& popup : popups) {
                const auto* screen = test::UiDriver::Find(popup);
                const auto* layer = screen ? screen->GetComponent<LayerBase>() : nullptr;
                if (layer && layer->IsOpen() && !layer->closing()) ui.Press(popup + "/Mask/Panel/btnClose");
            }
            return Idle();
        }, 30 * 10), 0) << "screens open:" << OpenScreens();
    }
    static std::string OpenScreens() {
        std::string names;
        const engine::GameObject* root = test::UiDriver::Find("HomeScreens");
        for (int i = 0; root && i < root->childCount(); ++i)
            if (root->GetChild(i)->activeSelf()) names += " " + root->GetChild(i)->name();
        return names;
    }

    // The banner's claim shows once the task is done; the popup of its reward is tapped shut,
    // and whatever the new task queued (a site with its camera scene) plays out.
    void ClaimFromBanner() {
        ASSERT_GT(StepUntil([&] { return Shows(kBanner + "/btnReward"); }, 30 * 5), 0);
        const int claimed = tasks->tasks.front().taskId;
        ASSERT_TRUE(ui.Press(kBanner + "/btnReward"));
        ASSERT_GT(StepUntil([&] { return router->rewardLayer->IsOpen(); }, 30 * 3), 0);
        EXPECT_EQ(tasks->maxId, claimed);
        world.Step(1);
        ASSERT_GT(StepUntil([&] {
            if (router->rewardLayer->IsOpen() && !router->rewardLayer->closing()) ui.Press(kRewardMask);
            return !router->rewardLayer->gameObject()->activeSelf();
        }, 30 * 5), 0);
        WaitIdle();
    }

    // Walks onto a pad until `screen` opens, then lets its opening motion end. Standing on the
    // pad already (it came up under the avatar's feet), the avatar first steps off its front.
    void OpenFromPad(const engine::Transform& pad, const engine::Transform& station, const LayerBase& screen) {
        const Vector3 goal = pad.position();
        if (Vector3::Distance(goal, pilot->Position()) < kOnPad) {
            Vector3 out = goal - station.position();
            out.y = 0;
            ASSERT_GE(pilot->WalkTo(goal + out.normalized() * kOnPad * 2, 0.5f, 30 * 5), 0);
        }
        ASSERT_GE(pilot->Chase([goal] { return std::optional(goal); }, [&] { return screen.IsOpen(); }, 30 * 40), 0)
            << "still " << Vector3::Distance(goal, pilot->Position()) << " from the pad;" << OpenScreens();
        world.Step(0.8f);
    }

    // Presses the button until the task is done; then the screen is closed.
    void BuyUntilDone(const std::string& button, const std::string& close) {
        for (int presses = 0; !Done(); ++presses) {
            ASSERT_LT(presses, 40) << button;
            ASSERT_TRUE(ui.Press(button)) << button;
            world.StepFrames(3);
        }
        ASSERT_TRUE(ui.Press(close));
        world.Step(0.8f);
    }

    void Harvest() {
        const auto nearest = [&]() -> std::optional<Vector3> {
            const Slime* best = nullptr;
            for (const auto& slime : IslandRoster::Current().slimes) {
                if (!slime || slime->state != Slime::kAlive) continue;
                if (!best || Vector3::Distance(slime->transform()->position(), pilot->Position()) <
                                 Vector3::Distance(best->transform()->position(), pilot->Position()))
                    best = slime.get();
            }
            return best ? std::optional(best->transform()->position()) : std::nullopt;
        };
        ASSERT_GE(pilot->Chase(nearest, [&] { return Done(); }, 30 * 120), 0);
    }

    RefineMachine* Machine(GainsType type, int index) const {
        return BuildManager::Instance()->GetRefineMachine(type, index);
    }

    void UpgradeOnMachineScreen(RefineMachine& machine, const char* button) {
        ASSERT_TRUE(machine.triggerUpgrade);
        // The first upgrade task reveals the pads with a camera scene.
        ASSERT_GT(StepUntil([&] { return machine.triggerUpgrade->gameObject()->activeInHierarchy(); }, 30 * 3), 0)
            << "the machine's pad shows";
        WaitIdle();
        // A pad crossed on the way opens its own machine's screen: shut it and walk on.
        for (int tries = 0;; ++tries) {
            ASSERT_LT(tries, 4);
            OpenFromPad(*machine.triggerUpgrade, *machine.transform(), *router->machineLayer);
            if (router->machineLayer->machine.get() == &machine) break;
            ASSERT_TRUE(ui.Press(kMachinePanel + "btnClose"));
            world.Step(0.8f);
        }
        BuyUntilDone(kMachinePanel + button, kMachinePanel + "btnClose");
    }

    // The avatar pays a site in full; the building stands once its stage is `built`.
    void PaySite(engine::Component& building, const std::function<bool()>& built) {
        Builder* site = building.GetComponent<Builder>();
        ASSERT_NE(site, nullptr);
        ASSERT_TRUE(site->trigger->gameObject()->activeInHierarchy()) << "the site is open";
        ASSERT_GE(pilot->WalkTo(site->trigger->position(), 0.3f, 30 * 40), 0);
        ASSERT_GT(StepUntil(built, 30 * 30), 0);
        pilot->Release();
    }

    // The house is paid; the camera visits the first battle stage, the smith's dialog is tapped
    // shut, and the end of the forge's announcement shows the house's widget, which counts.
    void BuildSmithHouse(SmithHouse& smith) {
        ExpectSiteOpen(&smith);
        PaySite(smith, [&] { return smith.stage == BuildStage::Built; });
        EXPECT_FALSE(smith.uiSet->activeSelf()) << "the widget waits for the announcement";
        const DialogLayer* dialog = router->dialogLayer.get();
        ASSERT_GT(StepUntil([&] { return dialog->IsOpen() && dialog->isClosable; }, 30 * 10), 0) << OpenScreens();
        EXPECT_EQ(dialog->id, SmithHouse::kBuiltDialog);
        ASSERT_TRUE(ui.Press(kDialogClose));
        WaitIdle();
        ASSERT_GT(StepUntil([&] { return Done(); }, 30 * 5), 0) << "counted once the widget showed";
        EXPECT_TRUE(smith.uiSet->activeSelf());
    }

    // The tickets the house's task paid buy one forge on the pad before the house.
    void ForgeAWeapon(const SmithHouse& smith) {
        const engine::Transform* pad = test::ForgePad(smith);
        ASSERT_NE(pad, nullptr);
        const SmithLayer& forge = *router->smithLayer;
        ASSERT_TRUE(pad->gameObject()->activeInHierarchy()) << "the forge's pad shows";
        WaitIdle();
        // From the house's site the house stands between the avatar and the pad: round it first.
        Vector3 out = pad->position() - smith.transform()->position();
        out.y = 0;
        ASSERT_GE(pilot->WalkTo(pad->position() + out.normalized() * kOnPad * 2, 0.5f, 30 * 20), 0)
            << "still " << Vector3::Distance(pad->position(), pilot->Position()) << " from the pad";
        // The claim's star experience raises the star level: its screen comes up first when the
        // avatar steps onto the pad, so the player taps it away, steps off and comes back.
        for (int attempt = 0; attempt < 3 && !forge.IsOpen(); ++attempt) {
            pilot->Chase([goal = pad->position()] { return std::optional(goal); },
                         [&] { return forge.IsOpen() || !Idle(); }, 30 * 40);
            if (forge.IsOpen()) break;
            WaitIdle();
            ASSERT_GE(pilot->WalkTo(pad->position() + out.normalized() * kOnPad * 2, 0.5f, 30 * 5), 0);
        }
        ASSERT_TRUE(forge.IsOpen()) << "still " << Vector3::Distance(pad->position(), pilot->Position())
                                    << " from the pad;" << OpenScreens();
        world.Step(0.8f);
        ASSERT_GT(StepUntil([&] { return forge.clickable; }, 30 * 3), 0);
        ASSERT_TRUE(ui.Press(test::kForge + "Buttons/btnForge"));
        ASSERT_GT(StepUntil([&] {
            test::TapAwayTheReveal(ui);
            return forge.clickable;
        }, 30 * 10), 0) << "the roll ends and the new weapon's reveal is tapped shut";
        ASSERT_TRUE(ui.Press(test::kForge + "btnClose"));
        ASSERT_GT(StepUntil([&] { return !forge.gameObject()->activeSelf(); }, 30 * 2), 0);
        WaitIdle();
    }

    // The forged weapon, in the first slot, levels with its own cards and the chain's copper.
    void LevelUpTheFirstWeapon() {
        ASSERT_TRUE(UIHomeManager::GetBtnAvailable(UIHomeManager::Instance()->btnEquip.get()));
        ASSERT_TRUE(ui.Press(test::kGearButton));
        world.Step(0.8f);
        ASSERT_TRUE(router->equipLayer->IsOpen());
        ASSERT_TRUE(ui.Press(test::GearSlot(0)));
        world.Step(0.5f);
        ASSERT_TRUE(router->weaponHomeFrame->IsOpen());
        BuyUntilDone(test::kWeaponFrame + "btnLevel", test::kWeaponFrame + "btnClose");
        ASSERT_TRUE(ui.Press(test::kGear + "btnClose"));
        WaitIdle();
    }

    // The first stage's battle, won with the forged weapon; back home the win's boxes and earnings
    // are tapped away, the avatar's gun breaks the cage, and the freed partner's thanks and the
    // partners' announcement are tapped shut.
    void ClearTheFirstStage() {
        PlayTheFirstStage();
        ASSERT_FALSE(HasFatalFailure());
        TakeTheIsland();
        ASSERT_TRUE(TapThroughTheWonBoxes());
        const auto rewardShown = [&] { return router->rewardLayer && router->rewardLayer->gameObject()->activeSelf(); };
        ASSERT_GT(StepUntil(rewardShown, 30 * 3), 0) << "the earnings of the win";
        ASSERT_GT(StepUntil([&] {
            if (router->rewardLayer->IsOpen() && !router->rewardLayer->closing()) ui.Press(kRewardMask);
            return !rewardShown();
        }, 30 * 5), 0);
        const Cage& cage = *FirstStage().cage;
        ASSERT_GT(StepUntil([&] { return cage.hp == 0; }, 30 * 10), 0) << "the gun breaks the cage";
        const DialogLayer& dialog = *router->dialogLayer;
        ASSERT_GT(StepUntil([&] { return dialog.IsOpen() && dialog.isClosable; }, 30 * 6), 0) << OpenScreens();
        EXPECT_EQ(dialog.id, Traveler::kFirstPartnerDialog);
        ASSERT_TRUE(ui.Press(kDialogClose));
        ASSERT_TRUE(TapShut([&] { return router->newFeatureLayer->IsOpen() && router->newFeatureLayer->closable; },
                            "HomeScreens/NewFeatureLayer/Mask/Panel/btnClose"));
        ASSERT_GT(StepUntil([&] { return Done(); }, 30 * 6), 0) << "the stage is passed";
        WaitIdle();
    }

    // The partners' screen from the HUD: the first machine's partner holds the cards of the box the
    // stage's win brought, and the chain's copper pays its first level. Closing the screen plays the
    // recruit's showcase.
    void RecruitTheFirstPartner() {
        UIHomeManager* hud = UIHomeManager::Instance();
        ASSERT_TRUE(UIHomeManager::GetBtnAvailable(hud->btnPartner.get()));
        ASSERT_TRUE(ui.Press(test::PathOf(*hud->btnPartner)));
        ASSERT_GT(StepUntil([&] { return router->partnerLayer->IsOpen(); }, 30), 0);
        world.Step(0.6f);
        const ItemPartner* cell = router->partnerLayer->CellOf(kFirstPartner);
        ASSERT_TRUE(cell);
        ASSERT_EQ(cell->state, ItemPartner::kObtainable) << "the card and the copper for its first level";
        ASSERT_TRUE(ui.Press(test::PathOf(*cell->btnUncollect)));
        ASSERT_GT(StepUntil([&] { return router->partnerFrame->IsOpen(); }, 30), 0);
        world.Step(0.4f);
        ASSERT_TRUE(ui.Press(test::PathOf(*router->partnerFrame->btnLevelUp->gameObject())));
        EXPECT_EQ(PartnerManager::Instance()->GetPartnerByDuty(kFirstPartner)->level, 1) << OpenScreens();
        ASSERT_TRUE(ui.Press(test::PathOf(*router->partnerFrame->btnClose->gameObject())));
        world.Step(0.5f);
        ASSERT_TRUE(ui.Press(test::PathOf(*router->partnerLayer->btnClose->gameObject())));
        WaitIdle();
    }

    void HireRobot(WorkerType type) {
        auto* robot = dynamic_cast<RobotController*>(BuildManager::Instance()->GetWorker(type));
        ASSERT_NE(robot, nullptr);
        ExpectSiteOpen(robot);
        EXPECT_EQ(robot->stage(), 0) << "its task opened its site";
        PaySite(*robot, [&] { return robot->stage() >= RobotController::kIntroducedStage; });
        const DialogLayer* dialog = router->dialogLayer.get();
        ASSERT_GT(StepUntil([&] { return dialog->IsOpen() && dialog->isClosable; }, 30 * 5), 0);
        ASSERT_TRUE(ui.Press(kDialogClose));
        ASSERT_GT(StepUntil([&] { return Done(); }, 30 * 5), 0) << "counted once the robot started work";
        EXPECT_EQ(robot->stage(), Worker::kEmployedStage);
        WaitIdle();
    }

    // Boat customers come on their timer and take goods from the warehouse; the avatar serves
    // each at the cashier and claims its payment, and keeps the warehouse stocked from the Gain3
    // machine that the robots feed.
    void ServeCustomers() {
        Cashier* cashier = engine::FindObjectOfType<Cashier>(true);
        OrderManager* orders = OrderManager::Instance();
        ASSERT_TRUE(cashier && orders && orders->customerBoat);
        const Customer* customer = orders->customerBoat->customer.get();
        auto* ware = dynamic_cast<WareHouse*>(IslandRoster::Current().wareHouse.get());
        RefineMachine* gain3 = Machine(GainsType::Gain3, 0);
        // The slimes' raw goods still in the bag go into the first machine.
        if (avatar->GetGainsCount(GainsType::Gain1) > 0) {
            ASSERT_GE(pilot->WalkTo(Machine(GainsType::Gain2, 0)->triggerIn()->transform()->position(), 0.3f, 30 * 40), 0);
            ASSERT_GT(StepUntil([&] { return avatar->GetGainsCount(GainsType::Gain1) == 0; }, 30 * 20), 0);
        }
        for (int rounds = 0; !Done(); ++rounds) {
            ASSERT_LT(rounds, 400);
            if (customer->stage == Customer::kInQueue) {
                ASSERT_GE(pilot->WalkTo(cashier->trigger->transform()->position(), 0.3f, 30 * 40), 0);
                const LayerBase& pay = *router->customerRewardLayer;
                ASSERT_GT(StepUntil([&] { return pay.IsOpen(); }, 30 * 10), 0);
                world.Step(1);
                ASSERT_TRUE(ui.Press(kCustomerClaim));
                ASSERT_GT(StepUntil([&] {
                    if (router->rewardLayer->IsOpen() && !router->rewardLayer->closing()) ui.Press(kRewardMask);
                    return router->layerCount == 0 && !router->rewardLayer->gameObject()->activeSelf();
                }, 30 * 10), 0);
                // Out of the queue's way, to the warehouse.
                ASSERT_GE(pilot->WalkTo(ware->triggerIn()->transform()->position(), 0.5f, 30 * 20), 0);
            } else if (gain3->ProduceCount() >= 4 && ware->GetStorageCount(GainsType::Gain3) < ware->GetCapacity() / 2) {
                ASSERT_GE(pilot->WalkTo(gain3->triggerOut()->transform()->position(), 0.3f, 30 * 40), 0);
                world.Step(2);
                ASSERT_GE(pilot->WalkTo(ware->triggerIn()->transform()->position(), 0.3f, 30 * 40), 0);
                ASSERT_GT(StepUntil([&] { return avatar->GetGainsCount(GainsType::Gain3) == 0; }, 30 * 10), 0);
            } else {
                world.Step(1);
            }
        }
    }

    // The site of the station a new task asks for opened when the task came.
    void ExpectSiteOpen(const engine::Component* building) {
        ASSERT_NE(building, nullptr);
        const Builder* site = building->GetComponent<Builder>();
        ASSERT_NE(site, nullptr);
        EXPECT_GT(StepUntil([&] { return site->trigger->gameObject()->activeInHierarchy(); }, 30 * 3), 0)
            << building->gameObject()->name() << OpenScreens();
        WaitIdle();
    }

    HomeManager* home = nullptr;
    TaskManager* tasks = nullptr;
    LayerHomeManager* router = nullptr;
    DollPlayerController* avatar = nullptr;
    std::optional<gametest::JoystickPilot> pilot;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(TaskChainTest, TheFirstIslandIsPlayedTaskByTaskFromItsFirstTaskToItsFirstPartnerRecruited) {
    ASSERT_EQ(tasks->tasks.size(), 1u) << "a game past the tutorial starts its chain";
    EXPECT_EQ(tasks->tasks.front().taskId, 1);
    CropOffice* mineOffice = IslandRoster::Current().cropOffice.get();
    auto* workerOffice = engine::FindObjectOfType<WorkerOffice>(true);
    SmithHouse* smith = BuildManager::Instance()->smithHouse.get();
    ASSERT_TRUE(mineOffice && workerOffice && smith);
    EXPECT_EQ(mineOffice->stage, BuildStage::Locked);
    EXPECT_EQ(workerOffice->stage, BuildStage::Locked);

    const std::vector<int> chain{kHarvest,     kUpgradeFirst, kUpgradeGain3, kMineOffice, kGatherSpeed, kWorkerOffice,
                                 kMiner,       kSpeedFirst,   kRefiner,      kBoatOrders, kSmithHouse,
                                 kForge,       kWeaponLevelUp, kFirstStage, kRecruit};
    for (std::size_t step = 0; step < chain.size(); ++step) {
        const int type = chain[step];
        SCOPED_TRACE("task " + std::to_string(step + 1) + ", type " + std::to_string(type));
        ASSERT_EQ(tasks->tasks.size(), 1u) << "one task at a time on the first island";
        ASSERT_EQ(Type(), type);
        EXPECT_EQ(test::UiDriver::TextOf(kBanner + "/txtName"), TaskManager::GetDesc(tasks->tasks.front().taskId));
        // The arrow points at the new task's target, unless the avatar stands there already.
        if (const engine::Transform* target = TaskManager::FindTarget(type, false).transform;
            target && Vector3::Distance(target->position(), pilot->Position()) > GuideArrow::kArriveDistance) {
            EXPECT_TRUE(UIHomeManager::Instance()->guideArrow->gameObject()->activeSelf())
                << "the arrow points at the new task's target";
        }

        switch (type) {
            case kHarvest: Harvest(); break;
            case kUpgradeFirst: UpgradeOnMachineScreen(*Machine(GainsType::Gain2, 0), "btnLevel"); break;
            case kUpgradeGain3: UpgradeOnMachineScreen(*Machine(GainsType::Gain3, 0), "btnLevel"); break;
            case kSpeedFirst: UpgradeOnMachineScreen(*Machine(GainsType::Gain2, 0), "btnSpeed"); break;
            case kMineOffice:
                ExpectSiteOpen(mineOffice);
                PaySite(*mineOffice, [&] { return mineOffice->stage == BuildStage::Built; });
                break;
            case kWorkerOffice:
                ExpectSiteOpen(workerOffice);
                PaySite(*workerOffice, [&] { return workerOffice->stage == BuildStage::Built; });
                break;
            case kGatherSpeed:
                WaitIdle();
                OpenFromPad(*mineOffice->uiSet->transform(), *mineOffice->transform(), *router->officeLayer);
                BuyUntilDone(kOfficePanel + "Line0/btn", kOfficePanel + "btnClose");
                break;
            case kMiner: HireRobot(WorkerType::Miner); break;
            case kRefiner: HireRobot(WorkerType::Refiner); break;
            case kBoatOrders: ServeCustomers(); break;
            case kSmithHouse:
                BuildSmithHouse(*smith);
                EXPECT_EQ(FirstStage().status, kStageOpen) << "the camera's visit opened it";
                break;
            case kForge: ForgeAWeapon(*smith); break;
            case kWeaponLevelUp: LevelUpTheFirstWeapon(); break;
            case kFirstStage: ClearTheFirstStage(); break;
            case kRecruit: RecruitTheFirstPartner(); break;
        }
        ASSERT_TRUE(Done());
        EXPECT_EQ(test::UiDriver::TextOf(kBanner + "/progressBg/txtNum"),
                  tasks->tasks.front().current + "/" + tasks->tasks.front().max);
        ClaimFromBanner();
        EXPECT_EQ(tasks->tasks.front().taskId, static_cast<int>(step) + 2) << "the next row";
    }
    EXPECT_EQ(BuildManager::Instance()->smithHouse->stage, BuildStage::Built);
    EXPECT_EQ(FirstStage().status, kStagePassed);
    EXPECT_EQ(tasks->maxId, static_cast<int>(chain.size()));
}

}  // namespace
