/*
 * Builds the home island's heads-up display in two passes. The first describes the whole widget
 * tree, using small helpers for buttons, columns, slots and tips, and builds it in one go; the
 * second adds the UIHomeManager and fills its fields by looking widgets up by name. Counter icons
 * are not part of the tree: they are copied from templates and placed during the second pass. The
 * names tie the passes together, so a widget renamed in the tree needs the same change in its
 * lookup. The task panel is built last, from the filled manager.
 */
#include "Scenes/HomeHud.h"

#include <map>
#include <memory>
#include <string>

#include "Scenes/ScreenFrames.h"
#include "Tools/ParticleAutoRecycle.h"
#include "UI/OrderEventPanel.h"
#include "UI/ResCounter.h"
#include "UI/SnowFall.h"
#include "UI/UIHomeManager.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "Scenes/TaskScreens.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

constexpr int kHudSorting = 10;
constexpr float kTopBarHeight = 230;
constexpr float kSlotWidth = 172;
constexpr float kSlotHeight = 76;
constexpr float kIconSize = 64;
constexpr float kButtonSize = 124;
// The step from one button's start to the next, not the space between them: 140 - 124 leaves 16
// free.
constexpr float kButtonGap = 140;
constexpr float kUpperTop = -370;  // below the top bar and the settings button
constexpr float kRewardFlashSeconds = 0.5f;
const engine::Color kSlideHintColor(1, 1, 1, 0.75f);
const engine::Color kButtonColor = engine::Color::FromRGBA32(0x3C, 0x78, 0xB4);
const engine::Color kOfferColor = engine::Color::FromRGBA32(0xE0, 0x8A, 0x2A);
const engine::Color kSlotColor = engine::Color(0, 0, 0, 0.35f);
const engine::Color kFillColor = engine::Color::FromRGBA32(0xF2, 0xC2, 0x3A);
const engine::Color kAdvFillColor = engine::Color::FromRGBA32(0x6A, 0xD0, 0x6A);
const engine::Color kTipColor = engine::Color(0, 0, 0, 0.7f);

// The icons the fly-in copies: each a template of its own so the pool can rebuild it.
const engine::Prefab& IconPrefab(const std::string& name) {
    // Keeps one template per name for the life of the program. The map owns them through pointers,
    // so references returned earlier stay valid as more names are added.
    static std::map<std::string, std::unique_ptr<engine::Prefab>> prefabs;
    // Indexing adds an empty pointer for a name not seen before, and the test below then creates
    // its template; later calls find it filled.
    auto& prefab = prefabs[name];
    if (!prefab) {
        // The name is captured by value because the builder is kept in the template and may run
        // long after this call.
        prefab = std::make_unique<engine::Prefab>(name, [name](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(kIconSize, kIconSize));
            auto* image = root.AddComponent<engine::Image>();
            // Drops the three-letter "img" prefix to get the sprite: "imgPence" becomes
            // "icon_Pence". A name shorter than three characters would make substr throw.
            image->set_sprite("icon_" + name.substr(3));
            image->raycastTarget = false;
        });
    }
    return *prefab;
}

const engine::Prefab& RewardVfxPrefab() {
    static const engine::Prefab prefab("rewardVfx", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(160, 160));
        auto* flash = root.AddComponent<engine::Image>();
        flash->set_sprite("vfx_reward");
        flash->color = engine::Color(1, 1, 0.6f, 0.8f);
        flash->raycastTarget = false;
        // A flash on the icon the fly-in reached, back to the pool once its short cycle ends.
        auto* life = root.AddComponent<engine::ParticleSystem>();
        // The particle system serves purely as a timer: it emits nothing at a rate of 0 and, as it
        // doesn't loop, finishes after half a second. With looping on, the flash would have no end
        // to be recycled at.
        life->main.duration = kRewardFlashSeconds;
        life->main.loop = false;
        life->emission.rateOverTime = 0;
        root.AddComponent<ParticleAutoRecycle>();
    });
    return prefab;
}

// A placed copy of an icon template, named as its template.
engine::Image* PlaceIcon(engine::GameObject* parent, const std::string& name, engine::Vector2 at, float size = kIconSize) {
    // The size is set on this copy alone; the template keeps its 64 by 64, so a larger star or a
    // smaller event icon doesn't affect other copies.
    engine::GameObject* icon = engine::Instantiate(IconPrefab(name), parent);
    icon->set_name(name);
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) {
        rect->set_anchoredPosition(at);
        rect->set_sizeDelta(engine::Vector2(size, size));
    }
    return icon->GetComponent<engine::Image>();
}

// A feature button: child 0 its icon, child 1 its lock, then its caption (a term) and red mark.
ui::Widget FeatureButton(const std::string& name, const std::string& captionTerm, const std::string& mark = {},
                         engine::Color color = kButtonColor) {
    // The sprite name comes from the button's own: "btnShop" gives "btn_Shop". Children don't take
    // raycasts where that is switched off here, so taps on the icon or the lock reach the button.
    ui::Widget button = ui::Button(name).Size(kButtonSize, kButtonSize).Color(color).Children({
        ui::Image("Icon", "btn_" + name.substr(3)).Anchor(ui::Stretch).Insets(16, 40, 16, 16).Raycast(false),
        ui::Image("Lock", "icon_lock").Anchor(ui::Center).Size(64, 64).Color(engine::Color(0.2f, 0.2f, 0.2f, 0.9f))
            .Raycast(false).Active(false),
        ui::Text("Caption", {}, 26).Anchor(ui::BottomStretch).Size(0, 40).Color(engine::Color::white())
            .BestFit(12, 26).Term(captionTerm)
            // One line: a long word shrinks instead of breaking.
            .With<engine::Text>([](engine::Text& text) { text.set_horizontalOverflow(engine::HorizontalWrapMode::Overflow); }),
    });
    // Added last so that the icon, lock and caption keep their places. With an empty mark name no
    // node is made, and a lookup of a red mark under that button would find nothing.
    if (!mark.empty()) button.Child(ScreenFrames::RedMark(mark));
    return button;
}

// Stacks the buttons from the top at 0, -140, -280 and so on, overriding the anchor they came
// with. Seven buttons make a column 980 high. Positions are fixed here, so a hidden button leaves
// its place empty instead of letting the next one move up.
ui::Widget Column(const std::string& name, ui::AnchorPreset anchor, float x, std::vector<ui::Widget> buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i].Anchor(ui::Top).At(0, -kButtonGap * static_cast<float>(i));
    return ui::Panel(name).Anchor(anchor).At(x, kUpperTop).Size(kButtonSize, kButtonGap * static_cast<float>(buttons.size()))
        .Children(std::move(buttons));
}

// Spreads the buttons from the left in the same step as a column, starting 10 in: two buttons
// stand at 10 and 150 in a row 280 wide, centred at the bottom.
ui::Widget Row(const std::string& name, std::vector<ui::Widget> buttons) {
    const float width = kButtonGap * static_cast<float>(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i].Anchor(ui::Left).At(kButtonGap * static_cast<float>(i) + 10, 0);
    return ui::Panel(name).Anchor(ui::Bottom).At(0, 40).Size(width, kButtonSize).Children(std::move(buttons));
}

// Slots advance by 172 + 4 = 176 from a start of 8, so slot 1 is at 184 and slot 5 at 888, ending
// at 1060. The count is inset by 70 on one side for the icon and 40 on the other for the plus
// button, which starts hidden.
ui::Widget Slot(int i) {
    return ui::Image("Slot" + std::to_string(i)).Color(kSlotColor).Anchor(ui::TopLeft)
        .At(8 + kSlotWidth * static_cast<float>(i) + 4 * static_cast<float>(i), -12).Size(kSlotWidth, kSlotHeight)
        .Children({
            ui::Button("btnPlus").Anchor(ui::Right).At(-4, 0).Size(40, 40).Color(kFillColor).Label("+", 32).Active(false),
            ui::Text("txtCount", "0", 32).Anchor(ui::Stretch).Insets(70, 0, 40, 0).Align(engine::TextAnchor::MiddleLeft)
                .Color(engine::Color::white()),
        });
}

// A message strip that starts inactive. Its Group call supplies the CanvasGroup that BuildHomeHud
// looks up later for powerTip and lockTip, so it can't be dropped as mere styling.
ui::Widget Tip(const std::string& name, const std::string& textName) {
    return ui::Image(name).Anchor(ui::Center).At(0, 300).Size(760, 110).Color(kTipColor).Group(0, false, false).Active(false)
        .Children({ui::Text(textName, "", 44).Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white())});
}

ui::Widget Hidden(const std::string& name, ui::AnchorPreset anchor = ui::Center) {
    return ui::Image(name).Anchor(anchor).Size(120, 120).Raycast(false).Active(false);
}

// The tutorial's hint to slide a finger, over the joystick's resting place and clear of the avatar.
ui::Widget SlideHint() {
    return ui::Text("fingerSlide", "~", 200).Anchor(ui::Bottom).At(0, 500).Size(300, 200).Color(kSlideHintColor)
        .Raycast(false).Active(false);
}

// Five numbered bars, 56 high in steps of 64, which leaves 8 between them. They start inactive.
// BuildHomeHud looks up the same five names for each set, so the count here and the loop there
// have to change together.
ui::Widget Bars(const std::string& name, const std::string& prefix, ui::AnchorPreset anchor, engine::Vector2 at) {
    ui::Widget node = ui::Panel(name).Anchor(anchor).At(at.x, at.y).Size(320, 5 * 64);
    for (int i = 0; i < 5; ++i)
        node.Child(ui::Image(prefix + std::to_string(i)).Anchor(ui::Top).At(0, -64.f * static_cast<float>(i)).Size(320, 56)
                       .Color(kSlotColor).Active(false));
    return node;
}

}  // namespace

UIHomeManager& BuildHomeHud() {
    // The offer buttons are made ahead of the tree because their number and timers depend on the
    // manager's constants.
    std::vector<ui::Widget> packs;
    // The columns below take packs[0] to packs[3] by index. With a smaller kPacks those reads
    // would run past the end, and with a larger one the extra buttons would never be placed,
    // though the loop further down looks up every one of them.
    for (int i = 0; i < UIHomeManager::kPacks; ++i) {
        ui::Widget pack = FeatureButton("btnPack" + std::to_string(i), "HudOffer", {}, kOfferColor);
        // Only the first kPackTimers offers carry a timer text, and the lookup of txtPacks uses
        // the same limit.
        if (i < UIHomeManager::kPackTimers)
            pack.Child(ui::Text("txtPack", "", 24).Anchor(ui::Top).At(0, 30).Size(160, 30).Color(engine::Color::white()).Active(false));
        // Offers start hidden, so their places in the columns stay empty until one is shown.
        packs.push_back(std::move(pack).Active(false));
    }

    // Order matters among the children of "HUD", as later ones are drawn over earlier ones: "mask"
    // covers the bars, buttons and tips, while "ShowNode" comes after it and so stays visible
    // above the black. "Hidden" is an inactive parent for icons that are needed but not displayed.
    // The canvas is built without a parent and stands at the top of the scene.
    const ui::Built built = ui::Canvas("HomeCanvas", kHudSorting).Children({
        ui::Panel("HUD").Anchor(ui::Stretch).Size(0, 0).Children({
            ui::Image("TopBar").Anchor(ui::TopStretch).Size(0, kTopBarHeight).Color(engine::Color(0, 0, 0, 0.3f)).Children({
                ui::Panel("ResNode").Anchor(ui::TopStretch).Size(0, 100).Children({Slot(0), Slot(1), Slot(2), Slot(3), Slot(4), Slot(5)}),
                ui::Panel("StarNode").Anchor(ui::TopLeft).At(20, -110).Size(480, 100).Children({
                    ui::Text("txtLevel", "1", 44).Anchor(ui::Left).At(80, 0).Size(70, 70).Color(engine::Color::white()),
                    ui::Image("StripBg").Anchor(ui::Left).At(150, 0).Size(300, 36).Color(kSlotColor).Children({
                        ui::Image("strip").Anchor(ui::Stretch).Size(0, 0).Color(kFillColor).Fill(engine::Image::FillMethod::Horizontal, 0),
                        ui::Text("txtExp", "0/0", 26).Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()),
                        ui::Text("txtMax", {}, 26).Term("Max").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Active(false),
                    }),
                    ui::Text("txtBonus", "", 28).Anchor(ui::Left).At(150, -42).Size(300, 36).Color(kFillColor).Active(false),
                }),
                ui::Panel("AdvNode").Anchor(ui::TopRight).At(-20, -110).Size(420, 100).Children({
                    ui::Text("txtAdvLevel", "1", 44).Anchor(ui::Left).At(80, 0).Size(70, 70).Color(engine::Color::white()),
                    ui::Image("StripAdvBg").Anchor(ui::Left).At(150, 0).Size(250, 36).Color(kSlotColor).Children({
                        ui::Image("stripAdv").Anchor(ui::Stretch).Size(0, 0).Color(kAdvFillColor).Fill(engine::Image::FillMethod::Horizontal, 0),
                    }),
                }),
            }),
            FeatureButton("btnSetting", "Settings").Anchor(ui::TopLeft).At(20, -250).Size(110, 110),
            ui::Image("btnV", "icon_vip").Anchor(ui::TopRight).At(-20, -250).Size(110, 110).Active(false),
            Column("UpperLeft", ui::TopLeft, 20, {
                FeatureButton("btnShop", "Shop", "markRedShop"), FeatureButton("btnTask", "Tasks", "markRedTask"),
                FeatureButton("btnFund", "Fund", "markRedFundStar"), FeatureButton("btnAd", "NoAds"),
                FeatureButton("btnVip", "Vip"), std::move(packs[0]), std::move(packs[1]),
            }),
            Column("UpperRight", ui::TopRight, -20, {
                FeatureButton("btn2x", "HudBoost", "markRed2x"), FeatureButton("btnEmpire", "HudEmpire", "markRedEmpire"),
                FeatureButton("btnChallenge", "HudChallenge", "markRedChallenge"),
                FeatureButton("btnAdvance", "HudIdle", "markRedAdvance"), FeatureButton("btnExpress", "HudExpress"),
                std::move(packs[2]), std::move(packs[3]),
            }),
            ui::Button("OrderEventPanel").Anchor(ui::Right).At(-200, 240).Size(260, 120).Color(kOfferColor)
                .Label({}, 30).BestFit(18, 30).Term("OrderEvent").Active(false),
            ui::Panel("Bottom").Anchor(ui::BottomStretch).Size(0, 420).Children({
                ui::Panel("SideColumn").Anchor(ui::BottomRight).At(-20, 230).Size(kButtonSize, 2 * kButtonGap).Children({
                    FeatureButton("btnTech", "HudTech", "markRedTech").Anchor(ui::Top).At(0, 0),
                    FeatureButton("btnChapter", "HudMap", "markRedChapter").Anchor(ui::Top).At(0, -kButtonGap),
                }),
                Row("BottomRow", {
                    FeatureButton("btnEquip", "Gear", "markRedWeapon"), FeatureButton("btnPartner", "Partner", "markRedPartner"),
                }),
                Bars("DropNode", "DropBar", ui::BottomLeft, {20, 240}),
            }),
            Bars("EventNode", "EventBar", ui::Left, {20, 200}),
            ui::Text("txtTech", "", 26).Anchor(ui::BottomRight).At(-20, 600).Size(200, 40).Color(engine::Color::white()).Raycast(false),
            ui::Panel("Boost").Anchor(ui::TopRight).At(-150, -250).Size(260, 80).Children({
                ui::Text("txt2x", "", 26).Anchor(ui::Top).Size(260, 36).Color(engine::Color::white()).Raycast(false),
                ui::Image("strip2x0").Anchor(ui::Bottom).At(-90, 0).Size(80, 20).Color(kFillColor).Fill(engine::Image::FillMethod::Horizontal, 0),
                ui::Image("strip2x1").Anchor(ui::Bottom).At(0, 0).Size(80, 20).Color(kFillColor).Fill(engine::Image::FillMethod::Horizontal, 0),
                ui::Image("strip2x2").Anchor(ui::Bottom).At(90, 0).Size(80, 20).Color(kFillColor).Fill(engine::Image::FillMethod::Horizontal, 0),
            }),
            Tip("powerTip", "txtPowerDelta"),
            Tip("lockTip", "txtLock"),
            SnowFall::Layout("snow"), Hidden("finger"), SlideHint(), Hidden("vfxNew"),
            ui::Image("mask").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::black()).Active(false),
            ui::Panel("ShowNode").Anchor(ui::Stretch).Size(0, 0).Raycast(false),
            ui::Panel("Hidden").Anchor(ui::Center).Size(0, 0).Active(false),
        }),
    }).Build(nullptr);

    // The manager is added to a finished tree, and its fields are empty until the assignments
    // below have run.
    auto* hud = Require(built, "HUD").AddComponent<UIHomeManager>();
    // Paths needn't start at the canvas: "ResNode/Slot0/txtCount" leaves out the HUD and the top
    // bar above it. They do need enough of the tail to be unique; "txtCount" alone would fit six
    // widgets.
    const auto text = [&](std::string_view path) { return &Require<engine::Text>(built, path); };
    const auto object = [&](std::string_view path) { return &Require(built, path); };
    // Fixes which resource each slot shows. The order has to match slotIcons below, or an icon
    // would stand beside another resource's amount.
    hud->txtPence = text("ResNode/Slot0/txtCount");
    hud->txtCopper = text("ResNode/Slot1/txtCount");
    hud->txtSmith = text("ResNode/Slot2/txtCount");
    hud->txtHonor = text("ResNode/Slot3/txtCount");
    hud->txtLeaf = text("ResNode/Slot4/txtCount");
    hud->txtDiamond = text("ResNode/Slot5/txtCount");
    hud->txtLevel = text("StarNode/txtLevel");
    hud->txtBonus = text("StarNode/txtBonus");
    hud->strip = &Require<engine::Image>(built, "StarNode/StripBg/strip");
    hud->txtExp = text("StarNode/StripBg/txtExp");
    hud->txtMax = object("StarNode/StripBg/txtMax");
    hud->txtAdvLevel = text("AdvNode/txtAdvLevel");
    hud->stripAdv = &Require<engine::Image>(built, "AdvNode/StripAdvBg/stripAdv");
    hud->resNode = object("ResNode")->transform();
    hud->starNode = object("StarNode");
    hud->advNode = object("AdvNode");
    hud->orderEventPanel = object("OrderEventPanel")->AddComponent<OrderEventPanel>();
    hud->btnSetting = object("btnSetting");
    hud->btnV = object("btnV");
    hud->showNode = object("ShowNode")->transform();

    // The counters' icons are the fly-in's templates and targets; the rest wait hidden.
    const char* slotIcons[] = {"imgPence", "imgCopper", "imgSmith", "imgHonor", "imgLeaf", "imgDiamond"};
    engine::Image* slotImages[6];
    // Gives each slot its icon and its counter. The counter's text is the same object as the
    // manager's own field, so for slot 0 counter->txtCount and hud->txtPence write to one Text.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* slot = object("ResNode/Slot" + std::to_string(i));
        // The icon is added after the slot's plus button and count, so it is the slot's last
        // child; the plus button is reached by name, not by position.
        slotImages[i] = PlaceIcon(slot, slotIcons[i], {-50, 0});
        auto* counter = slot->AddComponent<ResCounter>();
        counter->icon = slotImages[i];
        counter->txtCount = &Require<engine::Text>(built, "ResNode/Slot" + std::to_string(i) + "/txtCount");
        counter->btnPlus = object("ResNode/Slot" + std::to_string(i) + "/btnPlus");
    }
    // These six follow the order of slotIcons, so a change there has to be repeated here.
    hud->imgPence = slotImages[0];
    hud->imgCopper = slotImages[1];
    hud->imgSmith = slotImages[2];
    hud->imgHonor = slotImages[3];
    hud->imgLeaf = slotImages[4];
    hud->imgDiamond = slotImages[5];
    // Star and experience icons are drawn at 80 rather than the default 64 and stand in their own
    // level displays, outside the six slots.
    hud->imgStar = PlaceIcon(object("StarNode"), "imgStar", {-200, 0}, 80);
    hud->imgExp = PlaceIcon(object("AdvNode"), "imgExp", {-170, 0}, 80);
    // Four icons without a counter on this display. Their parent is inactive, so they don't show
    // even though they are not switched off themselves.
    hud->imgAdCard = PlaceIcon(object("Hidden"), "imgAdCard", {0, 0});
    hud->imgLeaf2 = PlaceIcon(object("Hidden"), "imgLeaf2", {0, 0});
    hud->imgEngine = PlaceIcon(object("Hidden"), "imgEngine", {0, 0});
    hud->imgCloth = PlaceIcon(object("Hidden"), "imgCloth", {0, 0});
    // Lives inside the event button, which starts inactive, so this icon appears and disappears
    // with it.
    hud->imgEventExp = PlaceIcon(object("OrderEventPanel"), "imgEventExp", {-100, 0}, 56);
    hud->imgEmpire = PlaceIcon(object("btnEmpire"), "imgEmpire", {0, 0}, 56);

    hud->btnShop = object("btnShop");
    hud->btnTask = object("btnTask");
    hud->btnFund = object("btnFund");
    hud->btnAd = object("btnAd");
    hud->btnVip = object("btnVip");
    hud->btn2x = object("btn2x");
    hud->btnAdvance = object("btnAdvance");
    hud->btnEquip = object("btnEquip");
    hud->btnPartner = object("btnPartner");
    hud->btnChapter = object("btnChapter");
    hud->btnTech = object("btnTech");
    // Relies on the names given when the offers were made, "btnPack0" upwards. The buttons sit in
    // two different columns, which the lookup doesn't need to know.
    for (int i = 0; i < UIHomeManager::kPacks; ++i) hud->btnPacks[static_cast<std::size_t>(i)] = object("btnPack" + std::to_string(i));
    for (int i = 0; i < UIHomeManager::kPackTimers; ++i)
        hud->txtPacks[static_cast<std::size_t>(i)] = text("btnPack" + std::to_string(i) + "/txtPack");
    hud->btnExpress = object("btnExpress");
    hud->btnEmpire = object("btnEmpire");
    hud->btnChallenge = object("btnChallenge");
    hud->snow = object("snow");
    hud->txtTech = text("txtTech");
    hud->txt2x = text("Boost/txt2x");
    // The three boost strips are separate images, stored in the order of their numbers, which is
    // also left to right on screen.
    for (int i = 0; i < 3; ++i) hud->strip2x[static_cast<std::size_t>(i)] = &Require<engine::Image>(built, "Boost/strip2x" + std::to_string(i));
    // Whole groups of buttons, so one switch reaches everything inside. The tech and map buttons
    // are in "SideColumn" and therefore not covered.
    hud->bgBtns = {object("BottomRow"), object("UpperLeft"), object("UpperRight")};
    // The manager keeps the address of a static template, which outlives this display.
    hud->rewardVfx = &RewardVfxPrefab();
    hud->topNode = object("TopBar")->transform();
    // "Bottom" holds the side column, the bottom row and the drop bars, so moving it carries the
    // three along, including dropNode, which the manager also holds separately.
    hud->bottomNode = object("Bottom")->transform();
    // The same two columns as in bgBtns, here as transforms to move rather than objects to switch.
    hud->upperNodes = {object("UpperLeft")->transform(), object("UpperRight")->transform()};
    hud->dropNode = object("DropNode")->transform();
    hud->finger = object("finger");
    hud->fingerSlide = object("fingerSlide");
    hud->markRedPartner = object("btnPartner/markRedPartner");
    hud->markRedWeapon = object("btnEquip/markRedWeapon");
    // Engines and clothes share the gear button with the weapons; daily tasks the task button.
    hud->markRedEngine = hud->markRedWeapon;
    // Engine, cloth and weapon marks are one object. Switching any of them off hides the mark for
    // the other two as well, so code that updates them one by one leaves the state of the last
    // write.
    hud->markRedCloth = hud->markRedWeapon;
    hud->markRedShop = object("btnShop/markRedShop");
    hud->markRedTask = object("btnTask/markRedTask");
    hud->markRedFundStar = object("btnFund/markRedFundStar");
    // Both fund marks share a single object in the same way, as there is one fund button.
    hud->markRedFundAdv = hud->markRedFundStar;
    hud->markRedTech = object("btnTech/markRedTech");
    hud->markRed2x = object("btn2x/markRed2x");
    hud->markRedChapter = object("btnChapter/markRedChapter");
    hud->markRedAdvance = object("btnAdvance/markRedAdvance");
    // Set after markRedTask, whose value it copies; moved above that line, it would copy the field
    // before it is filled.
    hud->markRedDaily = hud->markRedTask;
    hud->markRedEmpire = object("btnEmpire/markRedEmpire");
    hud->markRedChallenge = object("btnChallenge/markRedChallenge");
    // One loop serves both sets because Bars makes five in each, named "DropBar0" to "DropBar4"
    // and "EventBar0" to "EventBar4".
    for (int i = 0; i < 5; ++i) {
        hud->dropBars[static_cast<std::size_t>(i)] = object("DropNode/DropBar" + std::to_string(i));
        hud->eventBars[static_cast<std::size_t>(i)] = object("EventNode/EventBar" + std::to_string(i));
    }
    hud->vfxNew = object("vfxNew");
    hud->mask = object("mask");
    // Asks for the CanvasGroup instead of the object, so a tip can be faded as a whole, background
    // and text together.
    hud->powerTip = &Require<engine::CanvasGroup>(built, "powerTip");
    hud->txtPowerDelta = text("powerTip/txtPowerDelta");
    hud->lockTip = &Require<engine::CanvasGroup>(built, "lockTip");
    hud->txtLock = text("lockTip/txtLock");
    engine::AudioClips& clips = engine::AudioClips::Current();
    hud->coinSound = clips.Get("coin");
    hud->expSound = clips.Get("exp");
    hud->diamondSound = clips.Get("diamond");
    hud->penceSound = clips.Get("pence");
    // Comes last because the task panel is given the manager itself and may read the fields
    // assigned above.
    TaskScreens::BuildTaskPanel(*hud);
    // The component belongs to its HUD object in the scene; callers borrow the reference and must
    // not delete it.
    return *hud;
}
