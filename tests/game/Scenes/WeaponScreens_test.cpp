// The weapon screens on the real home scene, played as a returning player past the smith house
// plays them: the HUD's gear button opens the gear screen, a slot or a card opens the weapon's
// detail frame, whose buttons level the weapon with its cards and copper and equip it, a full
// set of slots shakes until the player taps the one to replace, and the tag button shows the
// set bonuses of what is equipped.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/CfgWeapon.h"
#include "Data/CfgWeaponLevel.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SmithMeta.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "Managers/WeaponManager.h"
#include "Scenes/SceneNames.h"
#include "UI/CardWeapon.h"
#include "UI/EquipLayer.h"
#include "UI/ItemTagHome.h"
#include "UI/ItemWeaponHome.h"
#include "UI/NewWeaponLayer.h"
#include "UI/ShortageLayer.h"
#include "UI/TagFrame.h"
#include "UI/UIHomeManager.h"
#include "UI/WeaponHomeFrame.h"
#include "UI/WeaponPanel.h"
#include "Tools/Colour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "support/GameSceneTest.h"
#include "support/ReturningPlayer.h"
#include "support/UiDriver.h"
#include "support/WeaponSteps.h"

namespace {

using engine::BigDecimal;
using Slots = std::array<int, WeaponManager::kSlots>;

constexpr int kLevelUpTask = 13;  // the first island's weapon level-up
using test::GearCard;
using test::GearSlot;
using test::kGear;
using test::kGearButton;
const std::string& kPage = test::kGearPage;
const std::string& kFrame = test::kWeaponFrame;
const std::string kTags = "HomeScreens/EquipLayer/TagFrame/Mask/Panel/";
const std::string kBanner = "HomeCanvas/HUD/TaskPanel/banner";
constexpr const char* kRewardMask = "HomeScreens/RewardLayer/Mask";


// A path that finds nothing counts as hidden, just like an inactive object or one below an
// inactive ancestor. EXPECT_FALSE(Shows(...)) therefore also holds for an object that was never
// built.
bool Shows(const std::string& path) {
    const engine::GameObject* o = test::UiDriver::Find(path);
    return o && o->activeInHierarchy();
}

// Fixture for the tests below. The manager pointers stay null until Start has opened the home
// scene, so Start comes first, then OpenGear, then OpenFrame with a slot or card of the open gear
// page. A failed ASSERT inside one of these helpers ends only that helper, and the test body
// carries on after it.
class WeaponScreensTest : public gametest::GameSceneTest {
protected:
    // The house built and its forge task claimed: the chain asks for a weapon's level-up.
    void Start(const std::vector<WeaponMeta>& owned, const std::vector<int>& slots, int copper) {
        // The whole save is written before Open, so that the home scene comes up with this
        // player's house, task, weapons and money already in the store.
        engine::SaveStore& store = GameSaveStore();
        test::SavePastTheTutorial();
        SmithMeta smith;
        smith.stage = BuildStage::Built;
        SaveKeys::smith.Save(store, smith);
        // The chain stands at task 13 with no progress, and maxId is 12, the task before it.
        // Claiming the reward moves maxId to 13 and puts task 14 in front, which the level-up test
        // checks at its end.
        TaskmentMeta chain;
        chain.tasks = std::vector<TaskMeta>{TaskMeta{kLevelUpTask, "1", "0"}};
        chain.maxId = kLevelUpTask - 1;
        SaveKeys::task.Save(store, chain);
        WeaponmentMeta weapons;
        weapons.weapons = owned;
        weapons.weaponEquiped = slots;
        SaveKeys::weapon.Save(store, weapons);
        SaveKeys::pence.Save(store, BigDecimal(0));
        SaveKeys::copper.Save(store, BigDecimal(copper));
        SaveKeys::saveTime.Save(store, engine::Clock::Current().Now());  // back at once: no offline earnings

        Open(SceneNames::home);
        home = HomeManager::Instance();
        router = LayerHomeManager::Instance();
        weapons_ = WeaponManager::Instance();
        tasks = TaskManager::Instance();
        ASSERT_TRUE(home && router && weapons_ && tasks);
        // The home scene is ready for presses only when movement is unlocked and no layer is open.
        // StepUntil has to come back above 0 within 180 frames, otherwise the condition was not
        // met in time.
        ASSERT_GT(StepUntil([&] { return !home->moveLock && router->layerCount == 0; }, 30 * 6), 0);
    }

    // Checks that the button is available before pressing it, so a wrong task state in the save
    // fails here with its own message and not as a missed press. The step afterwards gives the
    // layer 0.8 seconds to open.
    void OpenGear() {
        ASSERT_TRUE(UIHomeManager::GetBtnAvailable(UIHomeManager::Instance()->btnEquip.get()))
            << "the forge task opened the gear button";
        ASSERT_TRUE(ui.Press(kGearButton));
        world.Step(0.8f);
        ASSERT_TRUE(router->equipLayer->IsOpen());
    }

    // Takes the path of an equipped slot or of a grid card, as both lead to the same detail frame.
    // The path is added to the failure messages because several tests open more than one weapon.
    void OpenFrame(const std::string& from) {
        ASSERT_TRUE(ui.Press(from)) << from;
        world.Step(0.5f);
        ASSERT_TRUE(router->weaponHomeFrame->IsOpen()) << from;
    }

    // Returns the slots by value, index by index, with 0 for an empty one. The result is a
    // snapshot that later equips do not change.
    Slots EquippedSlots() const { return weapons_->weaponEquiped; }

    HomeManager* home = nullptr;
    LayerHomeManager* router = nullptr;
    WeaponManager* weapons_ = nullptr;
    TaskManager* tasks = nullptr;
    // The driver advances frames through this fixture's world. That world is inherited, so it is
    // already constructed when this initialiser asks it for the engine.
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(WeaponScreensTest, AWeaponLevelledFromItsFrameCompletesTheLevelUpTask) {
    // The row for level 9 holds the price of going from 9 to 10. The save below is built from it,
    // so the test follows the config table: two cards and 50 copper more than the price must be
    // exactly what is left after the level-up.
    const WeaponLevelData* step = CfgWeaponLevel::Instance().GetData(9);
    ASSERT_NE(step, nullptr);
    // Each WeaponMeta is id, level and cards. Weapon 1 can pay for its next level while weapon 2
    // has no cards, so of the two equipped slots just the first may show the arrow.
    Start({WeaponMeta{1, 9, step->card + 2}, WeaponMeta{2, 3, 0}}, {1, 2, 0, 0, 0, 0}, step->copper + 50);
    OpenGear();
    EXPECT_EQ(test::UiDriver::TextOf(kGear + "txtPower"), std::to_string(home->GetPower()));
    EXPECT_TRUE(Shows(kGear + "Tabs/Tab0/markRedWeapon")) << "a level-up within reach marks the weapon tab";
    EXPECT_TRUE(Shows(GearSlot(0) + "/arrow")) << "its cards pay for the next level";
    EXPECT_FALSE(Shows(GearSlot(1) + "/arrow"));
    EXPECT_FALSE(Shows(GearCard(1))) << "an equipped weapon's card leaves the grid";

    OpenFrame(GearSlot(0));
    EXPECT_EQ(test::UiDriver::TextOf(kFrame + "txtName"), CfgWeapon::Instance().GetName(1));
    EXPECT_EQ(test::UiDriver::TextOf(kFrame + "btnLevel/txtCard"), std::to_string(step->card));
    EXPECT_FALSE(Shows(kFrame + "star1")) << "level 9 has no star mark yet";
    EXPECT_FALSE(Shows(kFrame + "btnUse")) << "it is equipped already";
    // Read before the press, as the level-up changes the power that GetPower reports.
    const int powerBefore = home->GetPower();

    ASSERT_TRUE(ui.Press(kFrame + "btnLevel"));
    world.Step(0.5f);
    const WeaponMeta& weapon = *weapons_->GetWeaponMeta(1);
    EXPECT_EQ(weapon.level, 10);
    EXPECT_EQ(weapon.card, 2);
    EXPECT_EQ(home->copper, BigDecimal(50));
    EXPECT_TRUE(Shows(kFrame + "star1")) << "level 10 lights the first star";
    EXPECT_EQ(test::UiDriver::TextOf(kFrame + "txtAtk"),
              std::to_string(WeaponHomeFrame::Attack(*CfgWeapon::Instance().GetData(1), 10)));
    EXPECT_GT(home->GetPower(), powerBefore);
    // The task's progress is kept as text, so it is compared with a string. It started at \"0\" in
    // the save written by Start.
    EXPECT_EQ(tasks->tasks.front().current, "1") << "one step of the level-up task";
    EXPECT_FALSE(Shows(kGear + "Tabs/Tab0/markRedWeapon")) << "the copper left pays for no further level";

    ASSERT_TRUE(ui.Press(kFrame + "btnClose"));
    world.Step(0.5f);
    EXPECT_EQ(test::UiDriver::TextOf(GearSlot(0) + "/txtLevel"), engine::Localization::Instance().Get("Lv") + "10");
    EXPECT_EQ(test::UiDriver::TextOf(kGear + "txtPower"), std::to_string(home->GetPower()));
    ASSERT_TRUE(ui.Press(kGear + "btnClose"));
    world.Step(0.8f);
    EXPECT_EQ(router->layerCount, 0);

    ASSERT_GT(StepUntil([&] { return Shows(kBanner + "/btnReward"); }, 30 * 3), 0) << "the banner offers the claim";
    ASSERT_TRUE(ui.Press(kBanner + "/btnReward"));
    // The reward layer has to be tapped away before the claim is finished, so the wait itself does
    // the tapping. The mask is pressed only while the layer is open and not yet closing, and the
    // wait ends once maxId has reached 13 and the layer is inactive.
    ASSERT_GT(StepUntil([&] {
        if (router->rewardLayer->IsOpen() && !router->rewardLayer->closing()) ui.Press(kRewardMask);
        return tasks->maxId == kLevelUpTask && !router->rewardLayer->gameObject()->activeSelf();
    }, 30 * 5), 0);
    EXPECT_EQ(tasks->tasks.front().taskId, kLevelUpTask + 1);
}

TEST_F(WeaponScreensTest, ALevelUpShortOfCopperHandsTheShortfallToTheShortagePopup) {
    const WeaponLevelData* step = CfgWeaponLevel::Instance().GetData(1);
    // The cards are exactly enough and the copper is 3 below the price, so copper is the single
    // entry the popup may receive, with a count of 3.
    Start({WeaponMeta{3, 1, step->card}}, {3, 0, 0, 0, 0, 0}, step->copper - 3);
    OpenGear();
    OpenFrame(GearSlot(0));
    ASSERT_TRUE(ui.Press(kFrame + "btnLevel"));
    world.Step(0.3f);
    const ShortageLayer& shortage = *router->shortageLayer;
    ASSERT_TRUE(shortage.IsOpen());
    ASSERT_EQ(shortage.props.size(), 1u);
    EXPECT_EQ(shortage.props.front().type, PropType::Copper);
    EXPECT_EQ(shortage.props.front().count, BigDecimal(3));
    EXPECT_EQ(weapons_->GetWeaponMeta(3)->level, 1) << "nothing is paid yet";

    // The popup, once it has taken the shortfall in diamonds, resumes the level-up.
    router->weaponHomeFrame->DoLevelUp(true);
    EXPECT_EQ(weapons_->GetWeaponMeta(3)->level, 2);
    // The copper on hand was 3 less than the price, yet it ends at 0 and not at -3: the resumed
    // level-up takes what is there and no more.
    EXPECT_EQ(home->copper, BigDecimal(0));
}

TEST_F(WeaponScreensTest, AWeaponIsEquippedIntoAnOpenSlotOrReplacesTheOneTappedWhileTheSlotsShake) {
    // Star level 1: slots 4 and 5 are shut.
    Start({WeaponMeta{1, 1, 0}, WeaponMeta{2, 1, 0}, WeaponMeta{3, 1, 0}, WeaponMeta{23, 5, 0}, WeaponMeta{24, 1, 0}},
          {1, 2, 3, 0, 0, 0}, 0);
    OpenGear();
    ASSERT_TRUE(Shows(GearCard(23)));
    OpenFrame(GearCard(23));
    ASSERT_TRUE(ui.Press(kFrame + "btnUse"));
    world.Step(0.6f);
    EXPECT_FALSE(router->weaponHomeFrame->IsOpen());
    // Slot 3 was the one empty slot among the open slots 0 to 3, so weapon 23 lands there. The
    // zeros at 4 and 5 are shut slots and must stay 0.
    EXPECT_EQ(EquippedSlots(), (Slots{1, 2, 3, 23, 0, 0}));
    EXPECT_TRUE(Shows(GearSlot(3)));
    EXPECT_FALSE(Shows(GearCard(23)));
    EXPECT_TRUE(Shows(kPage + "Node4/lock")) << "shut until star level 11";

    OpenFrame(GearCard(24));
    ASSERT_TRUE(ui.Press(kFrame + "btnUse"));
    world.Step(0.6f);
    // A reference to the live panel, so cardReady and the shaking slots are read afresh after
    // every press below.
    const WeaponPanel& tab = *router->equipLayer->weaponPanel;
    ASSERT_TRUE(tab.cardReady) << "no open slot is empty: the replacement waits";
    // Pressing the use button with no free slot changes nothing yet. Weapon 24 is only remembered
    // until a slot is tapped.
    EXPECT_EQ(EquippedSlots(), (Slots{1, 2, 3, 23, 0, 0}));
    EXPECT_TRUE(Shows(kPage + "Scroll/Mask"));
    EXPECT_FALSE(Shows(kPage + "btnSort"));
    // Slots 0 to 3 are the open ones, and each of them is a possible target for the replacement.
    for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(tab.itemEquips[static_cast<std::size_t>(slot)]->shaking()) << slot;

    ASSERT_TRUE(ui.Press(GearSlot(2)));
    world.Step(0.6f);
    // The tap fell on index 2, which held weapon 3. Weapon 24 takes exactly that index and the
    // other slots keep their weapons and their order.
    EXPECT_EQ(EquippedSlots(), (Slots{1, 2, 24, 23, 0, 0}));
    EXPECT_FALSE(tab.cardReady);
    EXPECT_FALSE(Shows(kPage + "Scroll/Mask"));
    EXPECT_TRUE(Shows(GearCard(3))) << "the replaced weapon is back in the grid";
    EXPECT_FALSE(Shows(GearCard(24)));
    for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(tab.itemEquips[static_cast<std::size_t>(slot)]->shaking()) << slot;

    // The next replacement is given up with a tap on the mask.
    OpenFrame(GearCard(3));
    ASSERT_TRUE(ui.Press(kFrame + "btnUse"));
    world.Step(0.6f);
    ASSERT_TRUE(tab.cardReady);
    ASSERT_TRUE(ui.Press(kPage + "Scroll/Mask"));
    world.Step(0.3f);
    EXPECT_FALSE(tab.cardReady);
    EXPECT_TRUE(Shows(GearCard(3)));
    // Giving up leaves the slots as the previous replacement set them, and weapon 3 stays in the
    // grid.
    EXPECT_EQ(EquippedSlots(), (Slots{1, 2, 24, 23, 0, 0}));
}

TEST_F(WeaponScreensTest, TheTagButtonShowsARowForEachElementAndTagEquipped) {
    // Shuriken (Ninja, physical), Frost Hammer (Blunt, ice), and two Gun weapons (physical).
    Start({WeaponMeta{1, 1, 0}, WeaponMeta{2, 1, 0}, WeaponMeta{23, 1, 0}, WeaponMeta{24, 1, 0}}, {1, 2, 23, 24, 0, 0}, 0);
    OpenGear();
    ASSERT_TRUE(ui.Press(kPage + "btnTag"));
    world.Step(0.5f);
    const TagFrame& frame = *router->equipLayer->weaponPanel->tagFrame;
    ASSERT_TRUE(frame.IsOpen());
    // One count for each element: weapons 1, 23 and 24 are physical, at index 0, and weapon 2 is
    // ice, at index 2. The text keys count from 1, so index 2 is named by Element3.
    EXPECT_EQ(frame.elements, (std::array<int, 4>{3, 0, 1, 0}));
    // Weapon tags are counted the same way: Blunt once at index 0, Ninja once at index 4 and Gun
    // twice at index 7, named by WeaponType1, WeaponType5 and WeaponType8.
    EXPECT_EQ(frame.tags, (std::array<int, 8>{1, 0, 0, 0, 1, 0, 0, 2}));

    const engine::Localization& texts = engine::Localization::Instance();
    const std::string rows = kTags + "Scroll/Viewport/Content/Row";
    // Physical, ice, then Blunt, Ninja, Gun.
    const std::vector<std::string> names{texts.Get("Element1"), texts.Get("Element3"), texts.Get("WeaponType1"),
                                         texts.Get("WeaponType5"), texts.Get("WeaponType8")};
    // Rows exist for nonzero counts only, elements before tags and each group in index order. Two
    // elements and three tags make rows 0 to 4, so a row 5 must not show.
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Shows(rows + std::to_string(i)));
        EXPECT_EQ(test::UiDriver::TextOf(rows + std::to_string(i) + "/txtName"), names[i]);
    }
    EXPECT_FALSE(Shows(rows + "5"));
    const engine::GameObject* gun = test::UiDriver::Find(rows + "4");
    // The number in brackets is how many weapons the bonus needs. Two Guns reach it, so the line
    // has the active colour, while the single ice weapon in row 1 falls short and keeps the
    // waiting colour.
    EXPECT_EQ(test::UiDriver::TextOf(rows + "4/txtDesc1"), "(2) " + texts.Get("ATKRange") + "+20%");
    EXPECT_EQ(gun->Find("txtDesc1")->GetComponent<engine::Text>()->color, Colour::HexToColor(ItemTagHome::kActiveColor));
    EXPECT_EQ(test::UiDriver::TextOf(rows + "1/txtDesc1"), "(2) " + texts.Get("IceDMG") + "+10%") << "one ice weapon";
    EXPECT_EQ(test::UiDriver::Find(rows + "1/txtDesc1")->GetComponent<engine::Text>()->color,
              Colour::HexToColor(ItemTagHome::kWaitingColor));
    // Rows are placed from 0, so position 5 is the place right below the five rows shown.
    EXPECT_EQ(frame.imgRestrain->anchoredPosition(), TagFrame::RowPosition(5));

    ASSERT_TRUE(ui.Press(kTags + "btnClose"));
    world.Step(0.5f);
    EXPECT_FALSE(frame.IsOpen());
    EXPECT_TRUE(router->equipLayer->IsOpen());
}

TEST_F(WeaponScreensTest, AGrantedWeaponTakesAnOpenSlotAndTheSortButtonCyclesTheOrders) {
    Start({WeaponMeta{1, 1, 0}}, {1, 0, 0, 0, 0, 0}, 0);
    OpenGear();
    const engine::Localization& texts = engine::Localization::Instance();
    EXPECT_EQ(test::UiDriver::TextOf(kPage + "btnSort"), texts.Get("SortByRarity"));
    ASSERT_TRUE(Shows(GearCard(23)));
    const engine::Vector2 before = test::UiDriver::Find(GearCard(23))->GetComponent<engine::RectTransform>()->anchoredPosition();

    // A forge win while the tab stands built: the weapon shows in the first open slot at once.
    weapons_->AddCard(23, 1);
    EXPECT_EQ(EquippedSlots(), (Slots{1, 23, 0, 0, 0, 0}));
    EXPECT_TRUE(Shows(GearSlot(1)));
    EXPECT_FALSE(Shows(GearCard(23)));
    EXPECT_FALSE(router->equipLayer->weaponPanel->itemEquips[1]->shaking());

    // The page starts sorted by rarity, so four presses pass through the other three orders and
    // come back to it.
    const std::vector<std::string> orders{"SortByLevel", "SortByType", "SortByElement", "SortByRarity"};
    for (const std::string& order : orders) {
        ASSERT_TRUE(ui.Press(kPage + "btnSort"));
        world.Step(0.5f);
        EXPECT_EQ(test::UiDriver::TextOf(kPage + "btnSort"), texts.Get(order));
    }
    EXPECT_NE(test::UiDriver::Find(GearCard(24))->GetComponent<engine::RectTransform>()->anchoredPosition(), before)
        << "the uncollected Gun takes the place the first card left";
}

TEST_F(WeaponScreensTest, TheRevealShowsTheNewWeaponAndItsCloseLetsTheForgeGoOn) {
    Start({WeaponMeta{24, 1, 1}}, {24, 0, 0, 0, 0, 0}, 0);
    // A counter and not a flag, so that a second call of the continuation would fail the test as
    // well as a missing one.
    int continued = 0;
    NewWeaponLayer::Open(24, [&] { ++continued; });
    world.Step(1.5f);
    const std::string reveal = "HomeScreens/NewWeaponLayer/Mask/Panel/";
    ASSERT_TRUE(Shows(reveal + "btnClose")) << "the close button rises last";
    EXPECT_EQ(test::UiDriver::TextOf(reveal + "txtName"), CfgWeapon::Instance().GetName(24));
    EXPECT_EQ(test::UiDriver::TextOf(reveal + "txtPrefix"), engine::Localization::Instance().Get("Quality3"));
    ASSERT_TRUE(ui.Press(reveal + "btnClose"));
    world.Step(0.5f);
    EXPECT_FALSE(Shows("HomeScreens/NewWeaponLayer"));
    EXPECT_EQ(continued, 1);
}

}  // namespace
