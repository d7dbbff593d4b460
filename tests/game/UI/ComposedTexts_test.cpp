// Texts that screens compose in code (a name, a term and a level, a count or "Full") follow the
// settings' language button on screens already built, without being composed again.
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Data/CfgWeapon.h"
#include "Home/CropOffice.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "UI/CardPartner.h"
#include "UI/FeatureIds.h"
#include "UI/ItemUnlock.h"
#include "UI/MachineLayer.h"
#include "UI/NewFeatureLayer.h"
#include "UI/NewUnlockLayer.h"
#include "UI/OfficeLayer.h"
#include "UI/OrderLayer.h"
#include "UI/WareBubble.h"
#include "UI/WeaponHomeFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "support/HomeScreenWorld.h"

namespace {

const std::string kLanguageButton = "HomeScreens/SettingLayer/Mask/Panel/btnLanguage";

std::string Tr(const std::string& term) { return engine::Localization::Instance().Get(term); }

// The list holds refiners by a base type, so the cast skips those that are not a RefineMachine.
// The function returns a reference and has no null to hand back, hence the throw when none is
// found.
RefineMachine& FirstMachine() {
    for (const auto& refiner : IslandRoster::Current().refineMachines) {
        if (auto* machine = dynamic_cast<RefineMachine*>(refiner.get())) return *machine;
    }
    throw std::runtime_error("the island has no refine machine");
}

class ComposedTextsTest : public homescreens::HomeScreenTest {
protected:
    // The store has to be filled before the base SetUp builds the screens from it; a value saved
    // afterwards would come too late for them.
    void SetUp() override {
        // A save is read once it holds pence.
        SaveKeys::pence.Save(GameSaveStore(), engine::BigDecimal(0));
        HomeScreenTest::SetUp();
    }
    // The translation table outlives the test's engine.
    void TearDown() override { engine::Localization::Instance().SetCurrentLanguage("English"); }

    // English to Chinese, as a player steps the button once.
    void SwitchLanguage() {
        // The settings open on top of whatever the test has already built, which is what makes
        // this a switch on a living screen. A failed ASSERT leaves only this helper, though it
        // still marks the test as failed.
        router().OpenSettingLayer();
        world.Step(0.5f);
        ASSERT_TRUE(ui.Press(kLanguageButton));
        ASSERT_EQ(engine::Localization::Instance().CurrentLanguage(), "Chinese");
    }
};

// One composed text. expected is a function rather than a string because it runs twice, before and
// after the switch, and must look its terms up in the language of that moment.
struct Case {
    const char* name;
    // Builds the text on its screen or cell and returns it.
    std::function<const engine::Text*(LayerHomeManager&, test::World&)> show;
    // What it shows in the current language.
    std::function<std::string()> expected;
};

// GoogleTest finds this overload by argument lookup and prints the row's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ComposedTextTest : public ComposedTextsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ComposedTextTest, ShowsTheNewLanguageOnceTheButtonSwitchesIt) {
    const Case& c = GetParam();
    const engine::Text* text = c.show(router(), world);
    ASSERT_NE(text, nullptr);
    // Kept as a copy, since the Text behind the pointer changes with the switch. The final
    // comparison needs the old wording to prove that the term really differs between the two
    // languages.
    const std::string english = text->text();
    ASSERT_EQ(english, c.expected());
    SwitchLanguage();
    EXPECT_EQ(text->text(), c.expected());
    EXPECT_NE(text->text(), english);
}

const engine::Text* Announce(LayerHomeManager& router, test::World& world) {
    router.OpenNewFeatureLayer(FeatureIds::Shop);
    world.Step(0.5f);
    return router.newFeatureLayer->txtName.get();
}

// The first island's page shows its new partners first: 18 and 20.
NewUnlockLayer& UnlockPage(LayerHomeManager& router, test::World& world) {
    // The first cell is partner 18, while the table below expects the term PartnerName19 for it:
    // the number in the term is one above the partner's.
    router.OpenNewUnlockLayer();
    world.Step(1);
    return *router.newUnlockLayer;
}

// The expectations call FirstMachine again and rely on getting the same machine that was opened
// here, so the roster's order must not change in between.
MachineLayer& MachineScreen(LayerHomeManager& router, test::World& world) {
    router.OpenMachineLayer(&FirstMachine());
    world.Step(1);
    return *router.machineLayer;
}

// The hot-sale partner at level 2 is on the order screen's card, 60 s a sale.
CardPartner& OrderCard(LayerHomeManager& router, test::World& world) {
    // Set before the screen opens, so that the card is filled at level 2. The expected texts spell
    // out the 2 and the 60 s, so a change to this partner's values has to be carried over to them.
    PartnerManager::Instance()->GetPartnerByDuty(OrderLayer::kHotSaleDuty)->level = 2;
    router.OpenOrderLayer();
    world.Step(1);
    return *router.orderLayer->cardPartner;
}

WeaponHomeFrame& WeaponFrame(LayerHomeManager& router, test::World& world) {
    router.OpenWeaponFrame(WeaponMeta{1, 1, 0});
    world.Step(1);
    return *router.weaponHomeFrame;
}

// Each row becomes a test with its own fixture, so the level or language set by one does not carry
// into the next. The row's name goes into the test's name and must therefore be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, ComposedTextTest,
    ::testing::Values(
        Case{"FeatureName", Announce, [] { return Tr("Shop"); }},
        Case{"UnlockTitle", [](auto& r, auto& w) { return UnlockPage(r, w).txtTitle.get(); },
             [] { return Tr("NewPartnerUnlocked"); }},
        Case{"UnlockCellName", [](auto& r, auto& w) { return UnlockPage(r, w).items[0]->txtName.get(); },
             [] { return Tr("PartnerName19"); }},
        Case{"MachineTitle", [](auto& r, auto& w) { return MachineScreen(r, w).title.get(); },
             [] { return MachineLayer::TitleOf(FirstMachine()); }},
        Case{"MachineLevel", [](auto& r, auto& w) { return MachineScreen(r, w).txtLevels[0].get(); },
             [] { return Tr("Lv") + std::to_string(FirstMachine().level); }},
        Case{"OfficeRowLevel",
             [](auto& r, auto& w) -> const engine::Text* {
                 // The office screen opens through OpenMineLayer, though the router keeps it as
                 // officeLayer.
                 r.OpenMineLayer();
                 w.Step(1);
                 return r.officeLayer->rows[OfficeLayer::GatherSpeedLine].txtLevel.get();
             },
             [] { return Tr("Lv") + std::to_string(IslandRoster::Current().cropOffice->speedLv); }},
        Case{"OrderCardLevel", [](auto& r, auto& w) { return OrderCard(r, w).txtLevel.get(); },
             [] { return Tr("Lv") + "2"; }},
        Case{"OrderCardHotSale", [](auto& r, auto& w) { return OrderCard(r, w).txtName.get(); },
             [] { return Tr("HotSale") + " +60s"; }},
        Case{"WeaponFrameName", [](auto& r, auto& w) { return WeaponFrame(r, w).txtName.get(); },
             [] { return CfgWeapon::Instance().GetName(1); }},
        Case{"WeaponFrameTag", [](auto& r, auto& w) { return WeaponFrame(r, w).txtTag.get(); },
             [] { return Tr("WeaponType" + std::to_string(CfgWeapon::Instance().GetData(1)->tag)); }},
        Case{"WeaponFrameMaxBadge",
             [](auto& r, auto& w) { return WeaponFrame(r, w).btnMax->template GetComponent<engine::Text>(); },
             [] { return Tr("Max") + " " + Tr("Lv") + "100"; }},
        Case{"WareBubbleFull",
             [](auto&, auto& w) -> const engine::Text* {
                 WareBubble* bubble = engine::FindObjectOfType<WareBubble>();
                 // A null ends the test at its ASSERT_NE instead of crashing here. The lambda
                 // names its return type because nullptr and a Text pointer could not be deduced
                 // to one type.
                 if (!bubble) return nullptr;
                 bubble->UpdateBar(20, 20);
                 w.Step(0.5f);
                 return bubble->txt.get();
             },
             [] { return Tr("Full"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A bubble showing a count keeps it: only "Full" is a text of the language.
TEST_F(ComposedTextsTest, AWareBubbleCountStaysACountAfterItWasFull) {
    WareBubble* bubble = engine::FindObjectOfType<WareBubble>();
    ASSERT_NE(bubble, nullptr);
    bubble->UpdateBar(20, 20);
    // The count replaces a "Full" that followed the language. If the text were still tied to that
    // term, the switch below would write the word over 7/20.
    bubble->UpdateBar(7, 20);
    SwitchLanguage();
    EXPECT_EQ(bubble->txt->text(), "7/20");
}

// At the star level the next island asks for (7 on the first) the strip shows its top mark.
class TopStarTest : public ComposedTextsTest {
protected:
    void SetUp() override {
        // Saved ahead of the base SetUp, so the HUD is already at the top star when it is first
        // built.
        SaveKeys::level.Save(GameSaveStore(), 7);
        ComposedTextsTest::SetUp();
    }
};

TEST_F(TopStarTest, TheHudsTopStarMarkFollowsTheLanguage) {
    const std::string mark = "HomeCanvas/HUD/TopBar/StarNode/StripBg/txtMax";
    // Makes sure the mark is really on show, since the text of a hidden object could be read just
    // as well.
    ASSERT_TRUE(test::UiDriver::Find(mark)->activeInHierarchy());
    // A literal, because Tr("Max") gives another word after the switch and the last check needs
    // the English one to compare with.
    EXPECT_EQ(test::UiDriver::TextOf(mark), "MAX");
    SwitchLanguage();
    EXPECT_EQ(test::UiDriver::TextOf(mark), Tr("Max"));
    EXPECT_NE(test::UiDriver::TextOf(mark), "MAX");
}

}  // namespace
