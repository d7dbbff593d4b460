/*
 * Builds the two result popups and fills the fields of their components. Both take the same
 * course: describe a won and a lost view, build them inside the shared popup frame, attach the
 * screen component, then look up each part by its path under "Mask/Panel". The won view starts
 * shown and the lost view hidden, and both are handed over so that the screen can switch between
 * them. Texts and counts hold starting values here, and no click listeners are added in these
 * builders beyond what the shared wiring does.
 */
#include "Scenes/BattleResultScreens.h"

#include <string>

#include "Scenes/ScreenFrames.h"
#include "UI/BattleEndLayer.h"
#include "UI/ChallengeEndLayer.h"
#include "UI/ClaimButton.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace BattleResultScreens {

namespace {

const engine::Color kChest = engine::Color::FromRGBA32(0xE9, 0xD6, 0xAE);
const engine::Color kInk = engine::Color::FromRGBA32(0x3A, 0x2A, 0x1A);
const engine::Color kGreen = engine::Color::FromRGBA32(0x4D, 0xAF, 0x5A);
const engine::Color kYellow = engine::Color::FromRGBA32(0xF2, 0xC1, 0x4E);
const engine::Color kBlue = engine::Color::FromRGBA32(0x4D, 0x7F, 0xCF);
const engine::Color kRed = engine::Color::FromRGBA32(0xC0, 0x48, 0x3A);

// The rows of a reward chest, top to bottom; rows that a stage does not pay are hidden and the
// others close up.
struct RewardRow {
    const char* name;
    const char* icon;
};
// The name of a row is also the name of its object, and the stage screen finds its texts through
// it, as in "Rows/Honor/txt". Renaming a row here without changing those paths breaks the lookup.
// The array order is the order on the screen.
constexpr RewardRow kRows[] = {{"Pence", "Item/icon_pence"},  {"Honor", "Item/icon_honor"},
                               {"Exp", "Item/icon_exp"},      {"Cloth", "Item/bag_cloth"},
                               {"Engine", "Item/bag_engine"}};

// Each call makes its own set of rows, so the two chests can show different amounts and hide
// different rows.
ui::Widget Chest(const std::string& name, float x, const char* picture) {
    std::vector<ui::Widget> rows;
    for (const RewardRow& row : kRows) {
        rows.push_back(ui::Panel(row.name).Size(300, 80).Children({
            ui::Image("icon", row.icon).Size(70, 70).At(-100, 0),
            ui::Text("txt", "0", 44).Size(200, 70).At(50, 0).Color(kInk).Align(engine::TextAnchor::MiddleLeft),
        }));
    }
    return ui::Image(name).Size(380, 600).At(x, 60).Color(kChest).Children({
        ui::Image("chest", picture).Size(140, 140).At(0, 210),
        ui::Panel("Rows").Size(320, 420).At(0, -90).With<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& column) {
            column.spacing = 8;
            // Without this the rows would spread over spare height. With it, three shown rows take
            // 3 * 80 + 2 * 8 = 256 of the column's 420 and stay packed at the top, since the
            // layout passes over hidden ones.
            column.childForceExpandHeight = false;
            column.childAlignment = engine::TextAnchor::UpperCenter;
        }).Children(std::move(rows)),
    });
}

// A tip of the lost view: where the player grows stronger.
ui::Widget Tip(const std::string& name, float x, float y, const char* icon, const char* term) {
    // The four cards form a grid of two by two: centres 400 apart leave a gap of 40 between widths
    // of 360, and 250 apart leave 30 between heights of 220.
    return ui::Image(name).Size(360, 220).At(x, y).Color(kChest).Children({
        ui::Image("icon", icon).Size(110, 110).At(0, 30),
        ui::Text("txt", {}, 40).Size(340, 60).At(0, -70).Color(kInk).Term(term),
    });
}

// The sounds of a won and a lost battle and of leaving.
template <class Screen>
void TakeSounds(Screen& screen) {
    // A template because it needs nothing from the screen but three fields with these names, so
    // the two screen classes need no common base for it.
    engine::AudioClips& clips = engine::AudioClips::Current();
    screen.winClip = clips.Get("battle_win");
    screen.loseClip = clips.Get("battle_lose");
    screen.backSound = clips.Get("button_back");
}

// The screen's own frame: a popup whose close button the views replace.
ui::Built Frame(engine::GameObject& parent, const std::string& name, std::vector<ui::Widget> views) {
    // The qualified name reaches the shared frame, not this function. The views end up under
    // "Mask/Panel", which is why the paths in both builders begin there.
    const ui::Built built = ScreenFrames::Frame(ScreenFrame::Popup, name, "Result", std::move(views)).Build(&parent);
    // The button is hidden, not removed, so its path still resolves when the shared wiring runs
    // after this.
    Require(built, "Mask/Panel/btnClose").SetActive(false);
    return built;
}

}  // namespace

// The caller gets a reference to a component that lives on an object under the parent. The scene
// owns it, so the reference holds no longer than that object does.
BattleEndLayer& BuildStageResult(engine::GameObject& parent) {
    const ui::Built built = Frame(parent, "BattleEndLayer", {
        ui::Panel("Won").Anchor(ui::Stretch).Size(0, 0).Children({
            ui::Text("txtWave", {}, 48).Size(600, 70).At(0, 410).Color(kInk),
            Chest("Box0", -210, "Item/box_partner"),
            Chest("Box1", 210, "Item/box_partner"),
            ui::Panel("Tip").Size(860, 150).At(0, -340).Children({
                ui::Button("btnClaim").Size(360, 130).At(-210, 0).Color(kGreen).Label({}, 48).Term("Claim"),
                ui::Button("btnDouble").Size(360, 130).At(210, 0).Color(kYellow).Children({
                    ui::Image("iconAd", "icon_ad").Size(70, 70).At(-120, 0),
                    ui::Image("adCard").Size(130, 60).At(110, 60).Color(kChest).Children({
                        ui::Image("icon", "icon_adcard").Size(50, 50).At(-35, 0),
                        ui::Text("txt", {}, 34).Size(70, 50).At(30, 0).Color(kInk),
                    }),
                }).Label({}, 48).Term("Claim"),
            }),
            ui::Button("btnNoAd").Size(300, 90).At(0, -480).Color(kBlue).Children({
                ui::Text("vip", {}, 40).Size(280, 80).Term("Vip"),
                ui::Text("noVip", {}, 40).Size(280, 80).Term("NoAds"),
            }),
        }),
        ui::Panel("Lost").Anchor(ui::Stretch).Size(0, 0).Active(false).Children({
            Tip("Tip0", -200, 230, "Item/icon_weapon", "Weapon"),
            Tip("Tip1", 200, 230, "Item/icon_cloth", "Cloth"),
            Tip("Tip2", -200, -20, "Item/card_partner", "Partner"),
            Tip("Tip3", 200, -20, "Item/icon_tech", "TechTree"),
            ui::Button("btnBack").Size(360, 130).At(-210, -380).Color(kBlue).Label({}, 48).Term("Home"),
            ui::Button("btnRetry").Size(360, 130).At(210, -380).Color(kGreen).Label({}, 48).Term("Retry"),
        }),
    });
    auto& screen = ScreenFrames::Wire<BattleEndLayer>(ScreenFrame::Popup, built);
    screen.btnClose = nullptr;
    // The order carries meaning: the won view is entry 0 and the lost view entry 1. The challenge
    // screen keeps the same order.
    screen.nodes = {&Require(built, "Mask/Panel/Won"), &Require(built, "Mask/Panel/Lost")};
    screen.txtWave = &Require<engine::Text>(built, "Mask/Panel/Won/txtWave");
    // The index ties a chest to its entry in all the arrays. For i = 1 the pence text is found at
    // "Mask/Panel/Won/Box1/Rows/Pence/txt". The bound of 2 matches the two chests described above.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string box = "Mask/Panel/Won/Box" + std::to_string(i);
        screen.boxs[i] = Require(built, box).transform();
        const std::string rows = box + "/Rows/";
        screen.txtPence[i] = &Require<engine::Text>(built, rows + "Pence/txt");
        // Field and row names differ in places: the Honor row feeds the crowns text here, and
        // further down the Engine row is the clip node.
        screen.txtCrowns[i] = &Require<engine::Text>(built, rows + "Honor/txt");
        screen.txtExps[i] = &Require<engine::Text>(built, rows + "Exp/txt");
        screen.txtCloths[i] = &Require<engine::Text>(built, rows + "Cloth/txt");
        screen.txtEngines[i] = &Require<engine::Text>(built, rows + "Engine/txt");
        // Four rows are handed over as whole nodes so that they can be hidden. Pence has none, so
        // the screen is given just its number.
        screen.honorNodes[i] = &Require(built, rows + "Honor");
        screen.expNodes[i] = &Require(built, rows + "Exp");
        screen.clothNodes[i] = &Require(built, rows + "Cloth");
        screen.clipNodes[i] = &Require(built, rows + "Engine");
    }
    screen.tip = &Require<engine::RectTransform>(built, "Mask/Panel/Won/Tip");
    screen.btnClaim = &Require<engine::Button>(built, "Mask/Panel/Won/Tip/btnClaim");
    // The screen guards its presses, so the claim button leaves the button's clicks to it.
    auto* doubled = Require(built, "Mask/Panel/Won/Tip/btnDouble").AddComponent<ClaimButton>();
    // The badge is the whole card in the button's corner, with its own small icon and text, so
    // hiding that one node takes both away.
    doubled->icon = &Require<engine::Image>(built, "Mask/Panel/Won/Tip/btnDouble/iconAd");
    doubled->badge = &Require(built, "Mask/Panel/Won/Tip/btnDouble/adCard");
    doubled->badgeIcon = &Require<engine::Image>(built, "Mask/Panel/Won/Tip/btnDouble/adCard/icon");
    doubled->txtCard = &Require<engine::Text>(built, "Mask/Panel/Won/Tip/btnDouble/adCard/txt");
    // The list goes by position. Its first entry is the picture the button's icon is built with,
    // and its third is the one the badge starts with.
    doubled->stateIcons = {"icon_ad", "icon_free", "icon_adcard", "icon_adcard_x4"};
    screen.btnDouble = doubled;
    screen.btnNoAd = &Require<engine::Button>(built, "Mask/Panel/Won/btnNoAd");
    // Both captions are built active on the same spot of one button, so one of them has to be
    // switched off for the other to be readable.
    screen.vipNode = &Require(built, "Mask/Panel/Won/btnNoAd/vip");
    screen.noVipNode = &Require(built, "Mask/Panel/Won/btnNoAd/noVip");
    // These two go over as rectangles, which allows them to be moved or scaled. The button
    // component stays on the same object.
    screen.btnBack = &Require<engine::RectTransform>(built, "Mask/Panel/Lost/btnBack");
    screen.btnRetry = &Require<engine::RectTransform>(built, "Mask/Panel/Lost/btnRetry");
    // The bound comes from the screen's array, not from the view. It must not exceed the four tips
    // built above, or the lookup asks for a Tip4 that does not exist.
    for (std::size_t i = 0; i < screen.loseContents.size(); ++i)
        screen.loseContents[i] = Require(built, "Mask/Panel/Lost/Tip" + std::to_string(i)).transform();
    TakeSounds(screen);
    return screen;
}

ChallengeEndLayer& BuildChallengeResult(engine::GameObject& parent) {
    const ui::Built built = Frame(parent, "ChallengeEndLayer", {
        ui::Panel("Won").Anchor(ui::Stretch).Size(0, 0).Children({
            ui::Text("title", {}, 72).Size(700, 110).At(0, 380).Color(kInk).Term("Victory"),
            ui::Image("img", "Item/icon_cup").Size(320, 320).At(0, 60),
            ui::Button("btnOK").Size(400, 130).At(0, -380).Color(kGreen).Label({}, 48).Term("Claim"),
        }),
        ui::Panel("Lost").Anchor(ui::Stretch).Size(0, 0).Active(false).Children({
            ui::Text("title", {}, 72).Size(700, 110).At(0, 380).Color(kRed).Term("Defeat"),
            ui::Text("titleTime", {}, 72).Size(700, 110).At(0, 380).Color(kRed).Term("TimeUp").Active(false),
            ui::Image("img", "Item/icon_broken").Size(320, 320).At(0, 60),
            ui::Button("btnBack").Size(360, 130).At(-210, -380).Color(kBlue).Label({}, 48).Term("Home"),
            ui::Button("btnRetry").Size(360, 130).At(210, -380).Color(kGreen).Label({}, 48).Term("Retry"),
        }),
    });
    // The wiring has to come before the title is switched off below, because nothing else in this
    // function sets that pointer.
    auto& screen = ScreenFrames::Wire<ChallengeEndLayer>(ScreenFrame::Popup, built);
    screen.btnClose = nullptr;
    // Each view carries its own title.
    screen.title->gameObject()->SetActive(false);
    screen.nodes = {&Require(built, "Mask/Panel/Won"), &Require(built, "Mask/Panel/Lost")};
    // Entries 0 to 2 are won, lost and time up. The last two share one spot in the lost view and
    // time up starts hidden, so showing it means hiding the plain defeat title as well.
    screen.titles = {&Require<engine::Text>(built, "Mask/Panel/Won/title"), &Require<engine::Text>(built, "Mask/Panel/Lost/title"),
                     &Require<engine::Text>(built, "Mask/Panel/Lost/titleTime")};
    // Same order as the views, so one index picks both a view and its picture.
    screen.imgs = {Require(built, "Mask/Panel/Won/img").transform(), Require(built, "Mask/Panel/Lost/img").transform()};
    screen.btnOK = &Require<engine::RectTransform>(built, "Mask/Panel/Won/btnOK");
    screen.btnBack = &Require<engine::RectTransform>(built, "Mask/Panel/Lost/btnBack");
    screen.btnRetry = &Require<engine::RectTransform>(built, "Mask/Panel/Lost/btnRetry");
    TakeSounds(screen);
    return screen;
}

}  // namespace BattleResultScreens
