/*
 * Builds the two settings screens of the home scene and connects their widgets to the SettingPanel
 * and SettingLayer components. Each public function returns a name with a build function, so
 * nothing is created until that function is called with a parent and a router. A build function
 * makes the widget tree, lets Wire add the component, fills in the remaining fields by path and
 * last stores the component in the router. Widget names are therefore a contract between the tree
 * and the lookups below it.
 */
#include "Scenes/SettingScreens.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Managers/LayerHomeManager.h"
#include "Scenes/ScreenFrames.h"
#include "UI/SettingLayer.h"
#include "UI/SettingPanel.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"
#include "engine/json/Json.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

const engine::Color kPanel = engine::Color::FromRGBA32(0xF4, 0xEC, 0xD8);
const engine::Color kInk = engine::Color::FromRGBA32(0x3A, 0x2A, 0x1A);
const engine::Color kClose = engine::Color::FromRGBA32(0xD0, 0x4A, 0x3A);
const engine::Color kLink = engine::Color::FromRGBA32(0x4A, 0x90, 0xD0);
const engine::Color kLanguage = engine::Color::FromRGBA32(0x6A, 0xB0, 0x4C);
const engine::Color kDebug = engine::Color::FromRGBA32(0x7A, 0x7A, 0x8A);

// Addresses and version the build ships with; a release build puts its own in the file.
struct BuildSettings {
    std::string version;
    std::string privacyPolicyUrl;
    std::string feedbackFormUrl;
    std::string communityInviteUrl;
};
ISLEFORGE_FIELDS(BuildSettings, version, privacyPolicyUrl, feedbackFormUrl, communityInviteUrl)
ISLEFORGE_JSON(BuildSettings)

constexpr const char* kBuildSettings = "Settings/build";

// A missing file or broken JSON is reported on the error stream and does not stop the build. The
// settings then come back as empty strings, so the screen still appears, with a blank version and
// empty links.
BuildSettings ReadBuildSettings() {
    const std::optional<std::string> text = engine::Assets::LoadText(kBuildSettings);
    const std::optional<engine::Json> json = text ? engine::ParseJson(*text) : std::nullopt;
    BuildSettings settings;
    if (!json || !engine::ReadValue(*json, settings))
        std::cerr << "Build settings " << kBuildSettings << " not found or not an object under "
                  << engine::Assets::Root().string() << '\n';
    return settings;
}

// Takes finished text rather than a language term, which suits the id and the version. It takes no
// raycasts, so a button laid over the same place gets the press.
ui::Widget Caption(const std::string& name, const std::string& text, float y) {
    return ui::Text(name, text, 44).Size(600, 70).At(0, y).Color(kInk).Raycast(false);
}

// A switch at height y: its strip (the button) with the knob on it, and its icon to the left.
ui::Widget Switch(const std::string& name, const std::string& labelTerm, float y) {
    // Measured from the row's centre, the icon covers x -355 to -245, the label -240 to 20 and the
    // button 50 to 350, so the three do not overlap. The icon, strip and knob get no sprite here;
    // SettingLayerScreen passes the sprite names and the images to the screen.
    return ui::Panel(name).Size(800, 140).At(0, y).Children({
        ui::Image("icon").Size(110, 110).At(-300, 0).Raycast(false),
        ui::Text("lbl", {}, 44).Size(260, 80).At(-110, 0).Color(kInk).Raycast(false).BestFit(24, 44).Term(labelTerm),
        ui::Button("btn").Size(300, 110).At(200, 0).Children({
            ui::Image("knob").Size(120, 100).Raycast(false),
        }),
    });
}

// The label starts empty because its text comes from the term. A long translation shrinks from 40
// down to 22 to stay within the button.
ui::Widget LinkButton(const std::string& name, const std::string& labelTerm, float x, float y, engine::Color color) {
    return ui::Button(name).Color(color).Size(360, 110).At(x, y).Label({}, 40).BestFit(22, 40).Term(labelTerm);
}

// The HUD's test buttons in two columns, each showing its icon; a debug build shows them.
struct TestButton {
    const char* name;
    const char* icon;
    // A pointer to a member of SettingPanel, so that a loop can fill a different field for each
    // row.
    engine::Ref<engine::Button> SettingPanel::*field;
};
// Both DebugButtons and the wiring loop in SettingPanelScreen walk this table, so a button added
// here is created and wired without touching either. The row order is also the order on screen,
// left to right and then down.
constexpr TestButton kTestButtons[] = {
    {"btnTestCopper", "icon_copper", &SettingPanel::btnTestCopper},
    {"btnTestPence", "icon_pence", &SettingPanel::btnTestPence},
    {"btnTestDiamond", "icon_diamond", &SettingPanel::btnTestDiamond},
    {"btnTestHonor", "icon_honor", &SettingPanel::btnTestHonor},
    {"btnTestLeaf", "icon_leaf", &SettingPanel::btnTestLeaf},
    {"btnTestSmith", "icon_smith", &SettingPanel::btnTestSmith},
    {"btnTestClear", "icon_clear", &SettingPanel::btnTestClear},
    {"btnTimeScale", "icon_speed", &SettingPanel::btnTimeScale},
};

// The box is 420 high and centred 500 below the panel's centre, so its top is at -290, ten units
// under the bottom edge of the 560 high panel at -280. It starts inactive, and SettingPanel gets
// it as debugButtons.
ui::Widget DebugButtons() {
    std::vector<ui::Widget> buttons;
    for (std::size_t i = 0; i < std::size(kTestButtons); ++i) {
        // Even indices go left and odd ones right, and the integer division gives both of a pair
        // the same row. Index 5 lands at x 115, y 150 - 2 * 100 = -50; the last, 7, at y -150. A
        // ninth button would go to y -250, past the box's lower edge at -210.
        const float x = i % 2 == 0 ? -115.f : 115.f;
        const float y = 150.f - static_cast<float>(i / 2) * 100.f;
        buttons.push_back(ui::Button(kTestButtons[i].name).Color(kDebug).Size(210, 80).At(x, y).Children({
            ui::Image("icon", kTestButtons[i].icon).Size(70, 70).Raycast(false),
        }));
    }
    // Below the panel, sliding with it.
    return ui::Image("Debug").Color(kPanel).At(0, -500).Size(480, 420).Active(false).Children(std::move(buttons));
}

}  // namespace

// The lambda captures nothing, so the entry can be kept and run later without depending on this
// call.
HomeScreenEntry SettingPanelScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ui::Panel("SettingPanel").Anchor(ui::Stretch).Size(0, 0).Active(false).Children({
                ui::Image("Mask").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color(0, 0, 0, 0)).Children({
                    // Right of the HUD's settings button; opening hangs it at the button's height.
                    ui::Image("Panel").Color(kPanel).Anchor(ui::TopLeft).Pivot(0, 0.5f).At(150, -542).Size(480, 560).Children({
                        // Left of the close button: a long title shrinks instead of running under it.
                        ui::Text("Title", {}, 48).Anchor(ui::TopLeft).At(20, -20).Size(320, 100).Color(kInk)
                            .BestFit(24, 48).Term("Settings"),
                        ui::Button("btnClose").Color(kClose).Anchor(ui::TopRight).At(-20, -20).Size(100, 100).Label("X", 54),
                        LinkButton("btnSetting", "Settings", 0, 60, kLanguage),
                        LinkButton("btnTravellerManual", "TravellerManual", 0, -80, kLink),
                        LinkButton("btnMonsterManual", "MonsterManual", 0, -220, kLink),
                        DebugButtons(),
                    }),
                }),
            }).Build(&parent);
        // This tree is not made by Frame, but it uses the same names for mask, panel, title and
        // close button, which is what Wire needs. Popup makes Wire leave the motion and the
        // backdrop alpha alone; the motion is chosen on the next line.
        auto& panel = ScreenFrames::Wire<SettingPanel>(ScreenFrame::Popup, built);
        panel.motion = ScreenMotionKind::SlideAside;
        // The mask and bg fields point to the same objects that Wire has already stored as
        // backdrop and panel.
        panel.mask = &Require<engine::Image>(built, "Mask");
        panel.bg = Require(built, "Mask/Panel").transform();
        const std::string at = "Mask/Panel/";
        panel.btnSetting = &Require<engine::Button>(built, at + "btnSetting");
        panel.btnTravellerManual = &Require<engine::Button>(built, at + "btnTravellerManual");
        panel.btnMonsterManual = &Require<engine::Button>(built, at + "btnMonsterManual");
        panel.debugButtons = &Require(built, at + "Debug");
        // The path is put together from the table's name, such as
        // "Mask/Panel/Debug/btnTestCopper", and the result goes into the field that the same row
        // points to.
        for (const TestButton& button : kTestButtons)
            panel.*button.field = &Require<engine::Button>(built, at + "Debug/" + button.name);
        // Comes after the lookups: if one of them throws, the router has not been given a
        // half-wired panel.
        router.settingPanel = &panel;
        return panel;
    };
    return {"SettingPanel", std::move(build)};
}

HomeScreenEntry SettingLayerScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        // Read each time the screen is built, and before the tree, because the version caption
        // takes its text while the tree is put together. The three links are copied to the screen
        // further down.
        const BuildSettings settings = ReadBuildSettings();
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Popup, "SettingLayer", "Settings",
                                {Switch("Sound", "Sound", 330), Switch("Music", "Music", 170),
                                 ui::Button("btnLanguage").Color(kLanguage).Size(600, 110).At(0, 10).Children({
                                     ui::Text("txtLuaguage", {}, 44).Size(560, 90).Color(kInk).Raycast(false).BestFit(24, 44).Term("Language"),
                                 }),
                                 LinkButton("btnPolicy", "PrivacyPolicy", -200, -140, kLink),
                                 LinkButton("btnFeedback", "Feedback", 200, -140, kLink),
                                 LinkButton("btnDiscord", "Community", 0, -280, kLink),
                                 Caption("txtId", "", -390),
                                 ui::Button("btnCopy").Color(engine::Color(0, 0, 0, 0)).Size(600, 70).At(0, -390),
                                 Caption("txtVersion", settings.version, -470)})
                .Build(&parent);
        // The component joins a root that Frame left inactive, and the fields are filled while it
        // is still hidden.
        auto& screen = ScreenFrames::Wire<SettingLayer>(ScreenFrame::Popup, built);
        // Wire does not set a motion for a popup, so the screen's choice is made here.
        screen.motion = ScreenMotionKind::None;
        screen.mask = &Require<engine::Image>(built, "Mask");
        screen.box = Require(built, "Mask/Panel").transform();
        const std::string at = "Mask/Panel/";
        screen.txtLuaguage = &Require<engine::Text>(built, at + "btnLanguage/txtLuaguage");
        screen.txtId = &Require<engine::Text>(built, at + "txtId");
        screen.txtVersion = &Require<engine::Text>(built, at + "txtVersion");
        // The order fixes the index in the three arrays below: 0 is sound and 1 is music. The
        // names must match the rows made by Switch.
        const char* switches[] = {"Sound", "Music"};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string row = at + switches[i] + "/";
            // The strip is the image on the button object itself, so "btn" is looked up here as an
            // Image and again below as a Button.
            screen.bgStrips[i] = &Require<engine::Image>(built, row + "btn");
            screen.imgBtns[i] = &Require<engine::Image>(built, row + "btn/knob");
            screen.iconBtns[i] = &Require<engine::Image>(built, row + "icon");
        }
        screen.btnSound = &Require<engine::Button>(built, at + "Sound/btn");
        screen.btnMusic = &Require<engine::Button>(built, at + "Music/btn");
        screen.btnLanguage = &Require<engine::Button>(built, at + "btnLanguage");
        screen.btnPolicy = &Require<engine::Button>(built, at + "btnPolicy");
        screen.btnFeedback = &Require<engine::Button>(built, at + "btnFeedback");
        screen.btnDiscord = &Require<engine::Button>(built, at + "btnDiscord");
        // A fully transparent button with the place and size of txtId, so pressing the id text
        // presses this button.
        screen.btnCopy = &Require<engine::Button>(built, at + "btnCopy");
        // In each of these four pairs the "on" sprite comes first and the "off" sprite second.
        screen.bgSprites = {"switch_strip_on", "switch_strip_off"};
        screen.btnSprites = {"switch_knob_on", "switch_knob_off"};
        screen.soundSprites = {"icon_sound_on", "icon_sound_off"};
        screen.musicSprites = {"icon_music_on", "icon_music_off"};
        screen.policyUrl = settings.privacyPolicyUrl;
        screen.feedbackUrl = settings.feedbackFormUrl;
        screen.discordUrl = settings.communityInviteUrl;
        router.settingLayer = &screen;
        return screen;
    };
    return {"SettingLayer", std::move(build)};
}
