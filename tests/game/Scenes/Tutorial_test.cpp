// A new game's opening, played as a player plays it: the comic, the submarine, the spirit, the
// harvester, the first machines, the first boat customer and the start of the task chain, with
// taps on the screens and the joystick on the island.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObjects.h"
#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"
#include "Home/Builder.h"
#include "Home/Cashier.h"
#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Home/DollPlayerController.h"
#include "Home/GuideSpirit.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/Slime.h"
#include "Home/Submarine.h"
#include "Home/WareHouse.h"
#include "Managers/BuildManager.h"
#include "Managers/GuideManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "Scenes/SceneNames.h"
#include "UI/GuideArrow.h"
#include "UI/UIHomeManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/RectTransform.h"
#include "support/UiDriver.h"

namespace {

using engine::Vector3;

// Each layer has its root path, used to ask whether the screen is up, and a Mask child, which is
// the part the tests press.
constexpr const char* kComic = "HomeScreens/ComicLayer";
constexpr const char* kComicTap = "HomeScreens/ComicLayer/Mask";
constexpr const char* kDialogTap = "HomeScreens/DialogLayer/Mask";
constexpr const char* kFeatureTap = "HomeScreens/NewFeatureLayer/Mask";
constexpr const char* kGuideTitle = "HomeCanvas/HUD/TaskPanel/guidePanel/txtGuide";
constexpr const char* kSlideHint = "HomeCanvas/HUD/fingerSlide";
// Indices into the roster's refineMachines, read through Machine(); the two machines the tutorial
// uses are not neighbours there.
constexpr int kFirstGain2 = 0;
constexpr int kFirstGain3 = 2;
constexpr float kZoneReach = 0.3f;
// Walking limit in frames, 900 in all. It covers the walk alone; StandIn takes a separate limit
// for the wait on the zone.
constexpr int kWalkFrames = 30 * 30;

// Fixture for tests that start from an empty save. Its pointers belong to the scene opened last,
// so OpenNewGame must run first in a test, and it fetches them again whenever it reopens the
// scene.
class TutorialTest : public gametest::GameSceneTest {
protected:
    void OpenNewGame() {
        Open(SceneNames::home);
        home = HomeManager::Instance();
        avatar = home->player.get();
        router = LayerHomeManager::Instance();
        guide = GuideManager::Instance();
        ASSERT_NE(guide, nullptr);
        // The pilot is tied to one avatar, so each opening builds a new one in place of the last.
        pilot.emplace(world, *avatar);
        world.StepFrames(1);
    }

    GuideStep Step() const { return GuideManager::Step(); }
    // The index is not range-checked, and the result is null if that place holds something other
    // than a RefineMachine.
    RefineMachine* Machine(int place) const {
        return dynamic_cast<RefineMachine*>(IslandRoster::Current().refineMachines[static_cast<std::size_t>(place)].get());
    }
    int Carried(GainsType type) const { return avatar->GetGainsCount(type); }

    // Whether the arrow's goal is the machine's pad at `zone` rather than at its other zone.
    bool ArrowAtPadOf(const RefineMachine* machine, const HomeTrigger* zone) const {
        // Compares by position, so the goal need not be the trigger's own transform. With the goal
        // 0.2 from `zone` and 1.5 from the other pad the answer is true; no goal, or equal
        // distances, gives false. It tells one machine's two pads apart and does not measure how
        // close the goal is.
        const engine::Transform* goal = guide->guideArrow->target.get();
        if (!goal) return false;
        const HomeTrigger* other = zone == machine->triggerIn() ? machine->triggerOut() : machine->triggerIn();
        const auto across = [&](const HomeTrigger* z) {
            Vector3 d = goal->position() - z->transform()->position();
            // Height is dropped so that a goal floating above a pad still counts by its place on
            // the ground.
            d.y = 0;
            return d.magnitude();
        };
        return across(zone) < across(other);
    }

    // Waits for the open dialog to finish its line, then taps it.
    void TapDialog(int id) {
        const DialogLayer* dialog = router->dialogLayer.get();
        // Waiting for the id as well as the open state keeps a different dialog from being tapped
        // in its place.
        ASSERT_GT(StepUntil([&] { return dialog->IsOpen() && dialog->id == id; }, 30 * 10), 0) << "dialog " << id;
        // This fails only if the press goes through and the dialog has closed; a press that is
        // refused, or one that leaves the dialog open, passes.
        EXPECT_FALSE(ui.Press(kDialogTap) && !dialog->IsOpen()) << "a tap before the line is out does nothing";
        ASSERT_GT(StepUntil([&] { return dialog->isClosable; }, 30 * 5), 0);
        ASSERT_TRUE(ui.Press(kDialogTap));
        // Waits until the dialog's object is inactive, not merely tapped, so the caller's next
        // step does not run under a screen that is still up.
        ASSERT_GT(StepUntil([&] { return !dialog->gameObject()->activeSelf(); }, 30 * 2), 0);
    }

    // Same order as TapDialog, without the early tap: the expected feature is showing, the layer
    // accepts a close, the tap, then the layer is gone.
    void TapAnnouncement(FeatureIds id) {
        const NewFeatureLayer* layer = router->newFeatureLayer.get();
        ASSERT_GT(StepUntil([&] { return layer->IsOpen() && layer->unlockId == id; }, 30 * 10), 0);
        ASSERT_GT(StepUntil([&] { return layer->closable; }, 30 * 2), 0);
        ASSERT_TRUE(ui.Press(kFeatureTap));
        ASSERT_GT(StepUntil([&] { return !layer->gameObject()->activeSelf(); }, 30 * 2), 0);
    }

    void WaitForControl() {
        // Both conditions are needed: the avatar must be free to move and no layer may be open, or
        // the joystick walk that follows could start while the game still holds the avatar.
        ASSERT_GT(StepUntil([&] { return !home->moveLock && router->layerCount == 0; }, 30 * 10), 0);
    }

    // Walks to the zone, then lets frames pass there until `done` holds. A failed walk gives -1,
    // so a caller asserting a result above zero catches both a walk that never arrived and a wait
    // that ran out.
    int StandIn(const engine::Transform* zone, const std::function<bool()>& done, int limit) {
        if (pilot->WalkTo(zone->position(), kZoneReach, kWalkFrames) < 0) return -1;
        return StepUntil(done, limit);
    }

    // Chases the nearest live slime until `done` holds.
    void HarvestUntil(const std::function<bool()>& done) {
        // A function and not a fixed point, because the nearest slime changes as the avatar moves
        // and slimes die. Empty roster places and slimes that are not alive are skipped; with none
        // left there is no target.
        const auto nearest = [&]() -> std::optional<Vector3> {
            const Slime* best = nullptr;
            for (const auto& slime : IslandRoster::Current().slimes) {
                if (!slime || slime->state != Slime::kAlive) continue;
                if (!best || Vector3::Distance(slime->transform()->position(), pilot->Position()) <
                                 Vector3::Distance(best->transform()->position(), pilot->Position()))
                    best = slime.get();
            }
            if (!best) return std::nullopt;
            return best->transform()->position();
        };
        ASSERT_GE(pilot->Chase(nearest, done, 30 * 120), 0);
        // Half a minute's tenth is not the point here; these 30 frames let the last hit play out
        // before the caller reads any counts. More may be gathered meanwhile, so the callers'
        // conditions are lower bounds such as "at least 4".
        world.StepFrames(30);
    }

    // Up to the spirit, who speaks once the avatar is close.
    void WalkToSpirit() {
        const Vector3 spirit = guide->spirit->transform()->position();
        // The walk ends when the tutorial step changes, not at a distance, so it must begin while
        // the step is GoToRobot; at any other step it would count as finished at once.
        ASSERT_GE(pilot->Chase([&] { return std::optional<Vector3>(spirit); }, [&] { return Step() != GuideStep::GoToRobot; },
                               kWalkFrames),
                  0);
    }

    // From the comic to the spirit's first words: the arrival by submarine.
    void ArriveBySubmarine() {
        ASSERT_TRUE(test::UiDriver::Find(kComic)->activeSelf()) << "a new game opens with the comic";
        // The first tap comes at 3 s and the check at 4.5 s, both inside the six-second hold, so
        // the comic must still be up. Two more seconds make 6.5 s, and the second tap is the one
        // that closes it.
        world.Step(3);
        ASSERT_TRUE(ui.Press(kComicTap));
        world.Step(1.5f);
        EXPECT_TRUE(test::UiDriver::Find(kComic)->activeSelf()) << "the comic holds for six seconds";
        world.Step(2);
        ASSERT_TRUE(ui.Press(kComicTap));
        // The comic is finished when the router's reference to it is empty, whereas the dialogs
        // are checked for an inactive object.
        ASSERT_GT(StepUntil([&] { return !router->comicLayer; }, 30 * 3), 0);
        ASSERT_GT(StepUntil([&] { return Step() == GuideStep::GoOutSubmarine; }, 30 * 5), 0) << "the submarine surfaces";
        // The avatar walks out onto the dock and says its first words.
        TapDialog(1);
        EXPECT_EQ(Step(), GuideStep::GoToRobot);
        EXPECT_EQ(test::UiDriver::TextOf(kGuideTitle), engine::Localization::Instance().Get("Guide1"))
            << "the first guide panel stands on the HUD";
    }

    HomeManager* home = nullptr;
    DollPlayerController* avatar = nullptr;
    LayerHomeManager* router = nullptr;
    GuideManager* guide = nullptr;
    // Optional because a pilot needs an avatar, and there is none until the scene is open.
    std::optional<gametest::JoystickPilot> pilot;
    // The driver is handed a way to run frames, so a press can advance the same world the test
    // steps.
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(TutorialTest, ANewGamePlaysFromTheComicToTheFirstCustomerAndTheTaskChain) {
    OpenNewGame();
    // A fatal assertion inside a helper only leaves that helper; this wrapper makes the test stop
    // too.
    ASSERT_NO_FATAL_FAILURE(ArriveBySubmarine());
    ASSERT_NO_FATAL_FAILURE(WaitForControl());

    // To the spirit, who hands over the harvester.
    ASSERT_NO_FATAL_FAILURE(WalkToSpirit());
    TapDialog(2);
    EXPECT_EQ(Step(), GuideStep::CollectWeapon);
    WaitForControl();
    ASSERT_TRUE(guide->harvester->activeSelf());
    // The position is copied before the walk, since the harvester is switched off the moment it is
    // taken.
    const Vector3 pad = guide->harvester->transform()->position();
    ASSERT_GE(pilot->Chase([&] { return std::optional<Vector3>(pad); }, [&] { return !guide->harvester->activeSelf(); },
                           kWalkFrames),
              0)
        << "stepping on the harvester's pad takes it";
    TapAnnouncement(FeatureIds::Harvester);
    EXPECT_EQ(Step(), GuideStep::GatherCrops);

    // Five slimes; a sixth changes nothing.
    WaitForControl();
    HarvestUntil([&] { return guide->slimeCount >= 5; });
    EXPECT_EQ(Step(), GuideStep::Produce) << "the fifth slime moves the tutorial on";
    WaitForControl();

    // Two products of the first machine open the second machine's site.
    RefineMachine* gain2 = Machine(kFirstGain2);
    RefineMachine* gain3 = Machine(kFirstGain3);
    // Standing on the input pad empties the bag into the machine; the wait ends when no Gain1 is
    // carried.
    ASSERT_GT(StandIn(gain2->triggerIn()->transform(), [&] { return Carried(GainsType::Gain1) == 0; }, 30 * 10), 0);
    ASSERT_GT(StepUntil([&] { return Step() == GuideStep::OpenRefiner1; }, 30 * 30), 0);
    ASSERT_GT(StepUntil([&] { return gain3->stage == BuildStage::BuildSite; }, 30 * 3), 0);
    WaitForControl();

    // The site paid for with what the machine earned.
    Builder* site = gain3->GetComponent<Builder>();
    // Counts what is still owed: with a price of 100 and 30 already paid in, rounds go on until
    // the avatar has 70. Each round gathers at least four Gain1, unloads them all and waits until
    // the machine has no raw goods left, so the purse is checked after the whole batch has been
    // taken up.
    while (home->pence < site->penceMax - site->penceCollect) {
        HarvestUntil([&] { return Carried(GainsType::Gain1) >= 4; });
        ASSERT_GT(StandIn(gain2->triggerIn()->transform(), [&] { return Carried(GainsType::Gain1) == 0; }, 30 * 10), 0);
        ASSERT_GT(StepUntil([&] { return gain2->RawCount() == 0; }, 30 * 60), 0);
    }
    // The builder's trigger is itself a transform, unlike the machines' HomeTrigger pads, so it is
    // passed directly.
    ASSERT_GT(StandIn(site->trigger.get(), [&] { return gain3->stage == BuildStage::Built; }, 30 * 20), 0);
    ASSERT_GT(StepUntil([&] { return Step() == GuideStep::Produce2; }, 30 * 5), 0);
    WaitForControl();
    EXPECT_TRUE(ArrowAtPadOf(gain2, gain2->triggerOut())) << "with an empty bag: to where the first machine's products are";

    // Two Gain3 products: the first calls the boat customer, the second moves the tutorial on.
    ASSERT_GT(StandIn(gain2->triggerOut()->transform(), [&] { return Carried(GainsType::Gain2) >= 2; }, 30 * 30), 0);
    EXPECT_TRUE(ArrowAtPadOf(gain3, gain3->triggerIn())) << "with its products: to the second machine's input";
    ASSERT_GT(StandIn(gain3->triggerIn()->transform(), [&] { return Carried(GainsType::Gain2) == 0; }, 30 * 10), 0);
    ASSERT_GT(StepUntil([&] { return Step() == GuideStep::CompleteCustomer; }, 30 * 30), 0);
    TapDialog(9);
    WaitForControl();

    // The customer's order from the warehouse, paid at the cashier.
    auto* wareHouse = dynamic_cast<WareHouse*>(IslandRoster::Current().wareHouse.get());
    Customer* customer = OrderManager::Instance()->customerBoat->customer.get();
    // Each round first delivers the Gain3 already made, then restocks the chain if the order is
    // still open: at least four Gain1 into the first machine, at least two Gain2 out of it and
    // into the second, whose output the next round collects.
    while (customer->stage == Customer::kWaiting) {
        ASSERT_GT(StandIn(gain3->triggerOut()->transform(), [&] { return Carried(GainsType::Gain3) >= 1; }, 30 * 60), 0);
        ASSERT_GT(StandIn(wareHouse->triggerIn()->transform(), [&] { return Carried(GainsType::Gain3) == 0; }, 30 * 10), 0);
        // Gives the customer a second to take the delivery; if that fills the order, the check
        // below skips a needless production run.
        world.Step(1);
        if (customer->stage != Customer::kWaiting) break;
        HarvestUntil([&] { return Carried(GainsType::Gain1) >= 4; });
        ASSERT_GT(StandIn(gain2->triggerIn()->transform(), [&] { return Carried(GainsType::Gain1) == 0; }, 30 * 10), 0);
        ASSERT_GT(StandIn(gain2->triggerOut()->transform(), [&] { return Carried(GainsType::Gain2) >= 2; }, 30 * 40), 0);
        ASSERT_GT(StandIn(gain3->triggerIn()->transform(), [&] { return Carried(GainsType::Gain2) == 0; }, 30 * 10), 0);
    }
    const Cashier* cashier = engine::FindObjectOfType<Cashier>();
    // The customer has to be in the queue before the avatar goes to the pad, as serving is what
    // opens the payment screen.
    ASSERT_GT(StepUntil([&] { return customer->stage == Customer::kInQueue; }, 30 * 30), 0);
    ASSERT_GE(pilot->WalkTo(cashier->trigger->transform()->position(), kZoneReach, kWalkFrames), 0);
    ASSERT_GT(StepUntil([&] { return router->customerRewardLayer->IsOpen(); }, 30 * 20), 0);
    // The screens get time after opening before they are pressed, here and before the reward is
    // tapped away.
    world.Step(1);
    ASSERT_TRUE(ui.Press("HomeScreens/CustomerRewardLayer/Mask/Panel/Tip/btnClaim"));
    ASSERT_GT(StepUntil([&] { return router->rewardLayer->IsOpen(); }, 30 * 5), 0);
    world.Step(1.5f);
    ASSERT_TRUE(ui.Press("HomeScreens/RewardLayer/Mask"));

    // The spirit's farewell ends the tutorial; its close announces the tasks, whose close starts them.
    TapDialog(12);
    // The tutorial is already over here, but the task list is only waited for after the
    // announcement has been closed.
    EXPECT_FALSE(GuideManager::IsGuide());
    EXPECT_EQ(Step(), GuideStep::OpenBattle);
    TapAnnouncement(FeatureIds::Task);
    ASSERT_GT(StepUntil([&] { return !TaskManager::Instance()->tasks.empty(); }, 30 * 3), 0);
    EXPECT_EQ(TaskManager::Instance()->tasks.front().taskId, 1);

    // Now the game saves, the guide record first written as over.
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    EXPECT_EQ(SaveKeys::guide.Load(GameSaveStore()), (GuideMeta{false, GuideMeta::kOver}));
}

// The way to the spirit as the player sees it: the slide hint below the avatar, leaving it in view;
// the arrow flat on the ground ahead of the avatar with its tip toward the spirit, the marker over
// the spirit; both gone once the avatar is there.
TEST_F(TutorialTest, TheArrowAndTheSlideHintShowTheWayClearOfTheAvatar) {
    OpenNewGame();
    ASSERT_NO_FATAL_FAILURE(ArriveBySubmarine());
    ASSERT_NO_FATAL_FAILURE(WaitForControl());

    // Taken while the avatar stands still; the checks up to the walk all measure from this point.
    const Vector3 feet = avatar->transform()->position();
    const Vector3 avatarOnScreen = engine::Camera::main()->WorldToScreenPoint(feet);
    const engine::GameObject* hint = test::UiDriver::Find(kSlideHint);
    ASSERT_TRUE(hint && hint->activeInHierarchy());
    const std::optional<engine::Rect> hintRect = engine::CanvasSpace::ScreenRect(*hint->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(hintRect);
    EXPECT_FALSE(hintRect->Contains(engine::Vector2(avatarOnScreen.x, avatarOnScreen.y))) << "the hint leaves the avatar in view";
    // Screen y grows upward, so the hint's top edge lying under the feet puts the whole hint below
    // the avatar.
    EXPECT_LT(hintRect->yMax(), avatarOnScreen.y);

    const GuideArrow* arrow = guide->guideArrow.get();
    ASSERT_TRUE(arrow->gameObject()->activeInHierarchy());
    ASSERT_EQ(arrow->target.get(), guide->spirit->transform());
    // Both directions are flattened to the ground, so the arrow's or the spirit's height affects
    // neither the distance nor the angle.
    Vector3 ahead = arrow->transform()->position() - feet;
    ahead.y = 0;
    Vector3 way = guide->spirit->transform()->position() - feet;
    way.y = 0;
    EXPECT_NEAR(ahead.magnitude(), GuideArrow::kLead, 0.05f) << "clear of the avatar's body";
    // The dot product of two unit vectors is the cosine of the angle between them; above 0.99
    // means within about 8 degrees.
    EXPECT_GT(Vector3::Dot(ahead.normalized(), way.normalized()), 0.99f);
    ASSERT_GT(arrow->transform()->childCount(), 0) << "the arrow's picture";
    const engine::Transform* picture = arrow->transform()->GetChild(0);
    const auto* sprite = picture->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->form, engine::SpriteForm::Arrow);
    EXPECT_EQ(sprite->color, GuideArrow::kTint);
    EXPECT_GT(Vector3::Dot(picture->up(), way.normalized()), 0.99f) << "its tip points at the spirit";
    // The absolute value accepts a picture facing either up or down, as both lie flat.
    EXPECT_GT(std::abs(Vector3::Dot(picture->forward(), Vector3::up())), 0.99f) << "it lies flat";
    EXPECT_TRUE(guide->pointArrow->activeInHierarchy());

    ASSERT_NO_FATAL_FAILURE(WalkToSpirit());
    // WalkToSpirit returns as soon as the step changes, so these checks see the signs gone from
    // the start of the talk.
    EXPECT_FALSE(arrow->gameObject()->activeInHierarchy());
    EXPECT_FALSE(guide->pointArrow->activeInHierarchy());
    EXPECT_FALSE(hint->activeInHierarchy()) << "the spirit's talk takes the hint away";
}

TEST_F(TutorialTest, AGameClosedDuringTheTutorialStartsItOverFromTheComic) {
    OpenNewGame();
    ASSERT_NO_FATAL_FAILURE(ArriveBySubmarine());
    ASSERT_NO_FATAL_FAILURE(WaitForControl());
    ASSERT_NO_FATAL_FAILURE(WalkToSpirit());
    TapDialog(2);
    world.Step(5);
    // The step is past the spirit's talk by now, so there is progress that a save could have kept.
    EXPECT_FALSE(SaveManager::Instance()->SaveData()) << "nothing is saved while the tutorial runs";
    // Pausing the application is tried besides the direct save, with a frame to act on it; the
    // store must still hold no guide record.
    engine::Application::Pause(true);
    world.StepFrames(1);
    engine::Application::Pause(false);
    EXPECT_FALSE(SaveKeys::guide.Exists(GameSaveStore()));

    // Opening the scene again on the same store plays the part of a restart, and refreshes the
    // fixture's pointers used below.
    OpenNewGame();
    EXPECT_TRUE(GuideManager::IsGuide());
    EXPECT_EQ(Step(), GuideStep::Non);
    EXPECT_TRUE(test::UiDriver::Find(kComic)->activeSelf());
    // The avatar being a child of the submarine shows that the arrival starts over too, with the
    // avatar aboard.
    EXPECT_EQ(avatar->transform()->parent(), BuildManager::Instance()->submarine->transform());
}

}  // namespace
