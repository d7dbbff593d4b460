// The forge played on the home scene as a player with a built smith house does: the avatar walks
// with the stick onto the forge's pad before the house, the forge opens, a forge with tickets
// rolls the light and the won card's weapon joins the collection, and the chain's forge task is
// done and claimed from the banner.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Home/IslandRoster.h"
#include "Home/Slime.h"
#include "Home/SmithHouse.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "Managers/WeaponManager.h"
#include "Scenes/SceneNames.h"
#include "UI/SmithLayer.h"
#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"
#include "support/UiDriver.h"
#include "support/WeaponSteps.h"

namespace {

constexpr int kForgeTask = 12;  // the first island's chain row that asks for weapon cards
// One forge costs 100 tickets, so 130 leaves 30, which tells a correct charge from a wallet that
// was simply emptied.
constexpr int kTickets = 130;
const std::string kButtons = test::kForge + "Buttons/";
const std::string kBanner = "HomeCanvas/HUD/TaskPanel/banner";

// Every test starts on an opened home scene with the avatar free to move. The raw pointers belong
// to the scene and are taken only after it is opened.
class ForgeTest : public gametest::GameSceneTest {
protected:
    // All save keys are written before Open, because the scene builds its state from the store as
    // it loads.
    void SetUp() override {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        std::vector<SlimeMeta> slimes(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp});
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{slimes});
        SmithMeta smith;
        smith.stage = BuildStage::Built;
        smith.ticketTime = engine::Clock::Current().Now();
        SaveKeys::smith.Save(store, smith);
        SaveKeys::pence.Save(store, engine::BigDecimal(0));  // the wallet is loaded with its pence
        SaveKeys::ticket.Save(store, kTickets);
        TaskmentMeta chain;
        // The chain holds this one task and its highest id matches, so the front of the list is
        // the forge task until it is claimed.
        chain.tasks = std::vector<TaskMeta>{TaskMeta{kForgeTask, "1", "0"}};
        chain.maxId = kForgeTask;
        SaveKeys::task.Save(store, chain);

        Open(SceneNames::home);
        home = HomeManager::Instance();
        router = LayerHomeManager::Instance();
        house = BuildManager::Instance()->smithHouse.get();
        // A fatal failure here also keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(home && router && house);
        pilot.emplace(world, *home->player.get());
        // The stick is of use only once the entry lock is gone, which must happen within 120
        // frames, or 4 seconds at 30 frames a second.
        ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0);
    }
    bool ForgeOpen() const { return router->smithLayer->IsOpen(); }

    HomeManager* home = nullptr;
    LayerHomeManager* router = nullptr;
    SmithHouse* house = nullptr;
    // Optional because the pilot needs the avatar, which exists only once the scene is open.
    std::optional<gametest::JoystickPilot> pilot;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(ForgeTest, TheAvatarOpensTheForgeFromItsPadAndForgesWithTickets) {
    ASSERT_TRUE(WeaponManager::Instance()->weapons.empty());
    ASSERT_EQ(home->weaponTicket, kTickets);
    const engine::Transform* padAt = test::ForgePad(*house);
    ASSERT_NE(padAt, nullptr);
    const engine::Vector3 pad = padAt->position();
    // The chase ends as soon as the forge opens, not at the pad's centre, and fails after 900
    // frames.
    ASSERT_GE(pilot->Chase([pad] { return std::optional(pad); }, [&] { return ForgeOpen(); }, 30 * 30), 0)
        << "stepping onto the pad opens the forge";
    SmithLayer* forge = router->smithLayer.get();
    // An open forge may not take presses yet, so the test waits for its buttons before using them.
    ASSERT_GT(StepUntil([&] { return forge->clickable; }, 30 * 3), 0);

    ASSERT_TRUE(ui.Press(kButtons + "btnForge"));
    EXPECT_EQ(home->weaponTicket, kTickets - 100);
    bool revealed = false;
    ASSERT_GT(StepUntil([&] {
        // The tap stands left of the || so that it runs on every frame; the other way round, the
        // first success would short-circuit all later taps.
        revealed = test::TapAwayTheReveal(ui) || revealed;
        return forge->clickable;
    }, 30 * 10), 0) << "the roll ends and the buttons come back";
    EXPECT_TRUE(revealed) << "the first weapon is revealed before the forge goes on";

    const SmithMeta& smith = SaveManager::Instance()->smithMeta;
    // This must hold before the search below, which has no bound of its own and ends only at a won
    // card.
    ASSERT_EQ(smith.WonCount(), 1);
    int won = 0;
    while (!smith.IsWon(won)) ++won;
    // The card's index is shared: cardId gives its weapon and counts gives how many cards it
    // grants.
    const int cfgId = (*smith.cardId)[static_cast<std::size_t>(won)];
    const WeaponMeta* weapon = WeaponManager::Instance()->GetWeaponMeta(cfgId);
    ASSERT_NE(weapon, nullptr) << "the won weapon joins the collection";
    // The collection began empty, so the weapon's cards are exactly this one grant.
    EXPECT_EQ(weapon->card, (*smith.counts)[static_cast<std::size_t>(won)]);
    EXPECT_EQ(WeaponManager::Instance()->weaponEquiped[0], cfgId) << "the first weapon takes slot 0";

    ASSERT_FALSE(TaskManager::Instance()->tasks.empty());
    EXPECT_EQ(TaskManager::Instance()->tasks.front().taskId, kForgeTask);
    // Done is not yet claimed: the task stays at the front until the banner's reward button is
    // pressed.
    EXPECT_TRUE(TaskManager::IsDone(TaskManager::Instance()->tasks.front())) << "the forge task counts the grant";

    // Closed with its X; the banner claims the task and the chain moves on.
    ASSERT_TRUE(ui.Press(test::kForge + "btnClose"));
    ASSERT_GT(StepUntil([&] { return !router->smithLayer->gameObject()->activeSelf(); }, 30 * 2), 0);
    ASSERT_GT(StepUntil([&] { return test::UiDriver::Find(kBanner + "/btnReward")->activeInHierarchy(); }, 30 * 2), 0);
    ASSERT_TRUE(ui.Press(kBanner + "/btnReward"));
    // The list is checked for being empty on each frame before its front is read, and any id above
    // 12 counts as the next task.
    ASSERT_GT(StepUntil([&] {
        const auto& tasks = TaskManager::Instance()->tasks;
        return !tasks.empty() && tasks.front().taskId > kForgeTask;
    }, 30 * 5), 0) << "the next task follows";
}

// No stick is used here: the tap alone must start the walk, and the forge opening shows that it
// arrived.
TEST_F(ForgeTest, ATapOnTheForgeTasksBannerWalksTheAvatarOntoTheForgesPad) {
    ASSERT_TRUE(ui.Press(kBanner));
    ASSERT_GT(StepUntil([&] { return ForgeOpen(); }, 30 * 30), 0) << "the walk ends on the pad, not behind the house";
    // The opening alone does not prove where the avatar stands, so its distance to the pad is
    // checked too.
    EXPECT_LT(engine::Vector3::Distance(home->player->transform()->position(), test::ForgePad(*house)->position()), 2.f);
}

}  // namespace
