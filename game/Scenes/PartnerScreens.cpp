/*
 * Lays out the partner collection screen, the popup for a single partner, the cell the collection
 * repeats, and a small partner card. Each follows the same path: a widget tree is described and
 * built, a component is added, and its pointers are filled by looking parts up by name, so the
 * names in a tree and in its lookups must agree. The two screens register themselves with the
 * router once they are wired. The card is split into a describing and a wiring function, so a
 * caller can place it in a tree of its own and wire it after the build.
 */
#include "Scenes/PartnerScreens.h"

#include "Managers/LayerHomeManager.h"
#include "Scenes/ScreenFrames.h"
#include "UI/CardPartner.h"
#include "UI/ItemPartner.h"
#include "UI/PartnerFrame.h"
#include "UI/PartnerLayer.h"
#include "UI/PartnerLook.h"
#include "UI/PooledList.h"
#include "UI/TabHost.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Shadow.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

const engine::Color kInk(0.2f, 0.16f, 0.12f);
const engine::Color kSlot(0, 0, 0, 0.35f);
const engine::Color kFill = engine::Color::FromRGBA32(0x4C, 0xD0, 0x5A);
const engine::Color kCell = engine::Color::FromRGBA32(0xFF, 0xF8, 0xEA);
const engine::Color kGo = engine::Color::FromRGBA32(0x4C, 0xB0, 0x4C);
const engine::Color kTab = engine::Color::FromRGBA32(0x2A, 0x3A, 0x55);
const engine::Color kSelected = engine::Color::FromRGBA32(0xF2, 0xC2, 0x3A);
const engine::Color kWhite = engine::Color::white();
// Both ends are included, so a list made from them holds 37 names and its entry 0 is partner_2:
// partner 10 is found at index 8.
constexpr int kFirstPartner = 2, kLastPartner = 38;
constexpr int kClaimIcons = 16, kBuildingIcons = 10;
// Indexed by tab number in TabButton, so the order here is the order of the tabs from left to
// right.
const std::array<const char*, PartnerLayer::kTabs> kTabTerms{"PartnerTabMachine", "PartnerTabService", "PartnerTabTraveler"};

// Both ends are included: a prefix with 0 and 2 gives three names ending in 0, 1 and 2. If first
// is above last the list is empty.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// The box height follows the font size with 16 to spare, so size 48 gives a height of 64. Raycasts
// are off so that text lying on a button does not take its presses.
ui::Widget Label(const std::string& name, const std::string& text, int size, float x, float y, float width,
                 engine::Color color = kInk) {
    return ui::Text(name, text, size).At(x, y).Size(width, size + 16).Color(color).Raycast(false);
}

// The fill starts at 0, an empty bar, and is listed first so that the icon and the count lie over
// it. No part takes raycasts, which leaves presses to the cell's button.
ui::Widget Strip(float y, float width) {
    return ui::Image("strip").Anchor(ui::Center).At(0, y).Size(width, 40).Color(kSlot).Raycast(false).Children({
        ui::Image("fill").Anchor(ui::Stretch).Size(0, 0).Color(kFill).Fill(engine::Image::FillMethod::Horizontal, 0).Raycast(false),
        ui::Image("icon", "Item/card_partner").Anchor(ui::Left).At(-10, 0).Size(50, 56).Raycast(false),
        ui::Text("txtCard", "0/0", 28).Anchor(ui::Stretch).Size(0, 0).Color(kWhite).Raycast(false),
    });
}

// Builds one cell as a transparent button over its whole area with two layers inside. The unable
// layer starts hidden and comes after info, so it covers info when shown. The name and the red
// mark hang outside both layers and come later, so they stay readable whichever layer is on.
// rateNode and dutyNode are both placed at (0, 70), so their texts overlap if both are shown.
void BuildCell(engine::GameObject& root) {
    const ui::Built built = ui::Button("Cell").Anchor(ui::Top).Size(300, 340).Color(engine::Color(0, 0, 0, 0)).Children({
        ui::Panel("info").Anchor(ui::Stretch).Size(0, 0).Children({
            ui::Image("bg", "Partner/cell_bg_0").At(0, ItemPartner::kNewBgY)
                .Size(ItemPartner::kBgWidth, ItemPartner::kNewBgHeight).Color(kCell).Raycast(false),
            ui::Panel("rateNode").At(0, 70).Size(260, 50).Children({Label("txtRate", "", 36, 0, 0, 260)}),
            ui::Panel("dutyNode").At(0, 70).Size(280, 80).Children({
                Label("txtDesc", "", 22, 0, 16, 280),
                Label("txtValue", "", 30, 0, -18, 280),
            }),
            ui::Image("portrait", "Item/partner_2").At(0, ItemPartner::kNewPortraitY).Size(130, 130).Gray(0).Raycast(false),
            ui::Image("tagKind", "Partner/kind_0").At(-105, 20).Size(50, 50).Raycast(false),
            Label("txtLevel", "", 32, 90, -70, 110),
            ui::Text("txtRequire", "", 26).At(0, -125).Size(270, 70).Color(kInk).Raycast(false),
            Strip(ItemPartner::kNewStripY, 240),
            ui::Button("btnUncollect").At(0, -165).Size(200, 56).Color(kGo).Children({
                ui::Text("txt", {}, 28).Term("PartnerObtain").Anchor(ui::Stretch).Size(0, 0).Color(kWhite).Raycast(false),
            }),
        }),
        ui::Panel("unable").Anchor(ui::Stretch).Size(0, 0).Active(false).Children({
            ui::Image("bg").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color(0.6f, 0.6f, 0.6f)).Raycast(false),
            ui::Image("icon", "icon_lock").Size(110, 130).Raycast(false),
        }),
        Label("txtName", "", 28, 0, 140, 280),
        ScreenFrames::RedMark("markRed"),
    }).Build(&root);
    // The button is built as a child, so the root needs a rect of its own. Its size repeats that
    // of Cell; change the two together, or the root will no longer match what it holds.
    root.AddComponent<engine::RectTransform>()->set_sizeDelta({300, 340});
    auto* cell = root.AddComponent<ItemPartner>();
    cell->btn = &Require<engine::Button>(built, "Cell");
    cell->infoNode = &Require(built, "info");
    cell->unableNode = &Require(built, "unable");
    cell->markRed = &Require(built, "markRed");
    cell->bg = &Require<engine::Image>(built, "info/bg");
    cell->portrait = &Require<engine::Image>(built, "info/portrait");
    // The same path as the line above, with another type: Gray(0) in the tree puts the effect on
    // the portrait's own object. Without that call this lookup has nothing to find.
    cell->portraitGray = &Require<engine::GrayEffect>(built, "info/portrait");
    cell->tagKind = &Require<engine::Image>(built, "info/tagKind");
    cell->txtName = &Require<engine::Text>(built, "Cell/txtName");
    cell->txtLevel = &Require<engine::Text>(built, "info/txtLevel");
    cell->rateNode = &Require(built, "info/rateNode");
    cell->txtRate = &Require<engine::Text>(built, "info/rateNode/txtRate");
    cell->dutyNode = &Require(built, "info/dutyNode");
    cell->txtDesc = &Require<engine::Text>(built, "info/dutyNode/txtDesc");
    cell->txtValue = &Require<engine::Text>(built, "info/dutyNode/txtValue");
    cell->txtRequire = &Require<engine::Text>(built, "info/txtRequire");
    // Without a type argument Require gives the object itself, and the rect is then taken from it.
    cell->strip = Require(built, "info/strip").GetComponent<engine::RectTransform>();
    cell->stripFill = &Require<engine::Image>(built, "info/strip/fill");
    cell->txtCard = &Require<engine::Text>(built, "info/strip/txtCard");
    cell->btnUncollect = &Require(built, "info/btnUncollect");
    // Entry 0 is partner_2, so an index into this list is the partner's number less 2. The
    // background and kind lists below start at 0 and hold four names each.
    cell->portraits = Numbered("Item/partner_", kFirstPartner, kLastPartner);
    cell->bgSprites = Numbered("Partner/cell_bg_", 0, 3);
    cell->kindSprites = Numbered("Partner/kind_", 0, 3);
}

// Tabs stand at x -330, 0 and 330 and are 300 wide, leaving 30 between neighbours. The index also
// picks the term, so it must lie within kTabTerms. The underline takes its name from TabHost and
// starts hidden.
ui::Widget TabButton(int index) {
    return ui::Button("tab" + std::to_string(index)).Anchor(ui::Top).At(-330.f + 330.f * static_cast<float>(index), -280)
        .Size(300, 110).Color(kTab).Children({
            ui::Text("txt", {}, 36).Term(kTabTerms[static_cast<std::size_t>(index)]).Anchor(ui::Stretch).Size(0, 0).Color(kWhite).Raycast(false),
            ui::Image(TabHost::kSelectedChild).Anchor(ui::Bottom).At(0, 6).Size(260, 12).Color(kSelected).Raycast(false).Active(false),
            ScreenFrames::RedMark("markRed"),
        });
}

// All three titles are laid at the same spot with the same sprite, and the index only goes into
// the name. They lie on top of each other until something sets their positions apart.
ui::Widget SectionTitle(int index, const std::string& term) {
    return ui::Image("title" + std::to_string(index), "Partner/title_0").Anchor(ui::Top).At(0, -222).Size(900, 90)
        .Color(engine::Color(1, 1, 1, 0.25f)).Raycast(false).Children({
            ui::Text("txt", {}, 36).Term(term).Anchor(ui::Stretch).Size(0, 0).Color(kWhite).Raycast(false),
        });
}

}  // namespace

namespace PartnerScreens {

// Made once and shared. The collection's list keeps a pointer to it, which stays valid because the
// prefab is static.
const engine::Prefab& ItemPartnerTemplate() {
    static const engine::Prefab prefab("ItemPartner", BuildCell);
    return prefab;
}

HomeScreenEntry PartnerLayerScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        // bgNode is listed first so that it lies behind the tabs and the cells. The scroll view's
        // insets are those of bgNode and inner added up, 350 + 20 = 370 on one side and 0 + 20 on
        // the others, so it covers just the inner area. Change one of the three and the others
        // must follow.
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Full, "PartnerLayer", "Partner", {
            ui::Image("bgNode").Anchor(ui::Stretch).Insets(0, 0, 0, 350).Color(PartnerLook::Hex("#00a8ff")).Raycast(false).Children({
                ui::Image("inner").Anchor(ui::Stretch).Insets(20, 20, 20, 20).Raycast(false),
            }),
            TabButton(0), TabButton(1), TabButton(2),
            ui::ScrollView("scroll").Anchor(ui::Stretch).Insets(20, 20, 20, 370).Children({
                // The sections' rows start high in the grid: its headers and cells sit 120 up.
                ui::Panel("grid").Anchor(ui::Top).At(0, 120).Size(0, 0).Children({
                    SectionTitle(0, "PartnerOwned"), SectionTitle(1, "PartnerObtainable"), SectionTitle(2, "PartnerUnavailable"),
                    ui::Panel("cells").Anchor(ui::Top).Size(0, 0),
                }),
            }),
        }).Build(&parent);
        auto& layer = ScreenFrames::Wire<PartnerLayer>(ScreenFrame::Full, built);
        const std::string panel = "Mask/Panel/";
        // The host sits on the screen's root, and the buttons are added in index order, so tab i
        // of the host belongs to tabMarks[i].
        auto* tabs = built.root()->AddComponent<TabHost>();
        for (int i = 0; i < PartnerLayer::kTabs; ++i) {
            const std::string tab = panel + "tab" + std::to_string(i);
            tabs->tabs.emplace_back(&Require<engine::Button>(built, tab));
            layer.tabMarks[static_cast<std::size_t>(i)] = &Require(built, tab + "/markRed");
            // Titles belong to the sections of the list, not to the tabs. They share this loop
            // because there are three of each; one more tab alone would make it ask for a title3
            // that the tree does not have.
            layer.titles[static_cast<std::size_t>(i)] = &Require<engine::Image>(built, panel + "scroll/Viewport/Content/grid/title" + std::to_string(i));
        }
        layer.tabHost = tabs;
        layer.bgNode = &Require<engine::Image>(built, panel + "bgNode");
        layer.bgInner = &Require<engine::Image>(built, panel + "bgNode/inner");
        layer.titleSprites = Numbered("Partner/title_", 0, 2);
        // The scroll view puts its children under Viewport/Content, which is why the paths to the
        // grid are longer than the nesting written above.
        layer.content = Require(built, panel + "scroll/Viewport/Content").GetComponent<engine::RectTransform>();
        layer.viewport = Require(built, panel + "scroll/Viewport").GetComponent<engine::RectTransform>();
        Require<engine::ScrollRect>(built, panel + "scroll").horizontal = false;
        // The list is placed on the cells panel and uses that same panel as its content. The
        // section titles are siblings of the panel, so they stay apart from the pooled rows.
        auto* cells = Require(built, panel + "scroll/Viewport/Content/grid/cells").AddComponent<PooledList>();
        cells->rowTemplate = &ItemPartnerTemplate();
        cells->content = Require(built, panel + "scroll/Viewport/Content/grid/cells").transform();
        layer.cells = cells;
        // Stored last, when all the pointers above are set, so the router does not get hold of a
        // half-wired layer.
        router.partnerLayer = &layer;
        return layer;
    };
    return {"PartnerLayer", std::move(build)};
}

HomeScreenEntry PartnerFrameScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        // Parts that wait for an event start hidden: claimRow, and starUpVfx, which is listed last
        // to lie over the rest and takes no raycasts, so it does not block the buttons. txtValue
        // starts at the x that PartnerFrame names, while the arrow and txtNext stand at fixed
        // places to its right or over it. Both buttons carry Gray(0) on their own object, and the
        // card cost alone has a shadow; the lookups below depend on these calls.
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Popup, "PartnerFrame", "Partner", {
            Label("txtName", "", 48, 0, 370, 800),
            Label("txtRarity", "", 34, 0, 315, 400),
            ui::Image("bg", "Partner/frame_bg_0").At(0, 120).Size(300, 300).Raycast(false).Children({
                ui::Image("portrait", "Item/partner_2").Anchor(ui::Stretch).Insets(20, 20, 20, 20).Raycast(false),
            }),
            ui::Text("txtLevel", "", 44).At(-230, 230).Size(120, 60).Color(kInk),
            ui::Image("strip").At(0, -70).Size(420, 44).Color(kSlot).Raycast(false).Children({
                ui::Image("fill", "Partner/strip_0").Anchor(ui::Stretch).Size(0, 0).Color(kFill)
                    .Fill(engine::Image::FillMethod::Horizontal, 0).Raycast(false),
                ui::Image("cardIcon", "Partner/card_0").Anchor(ui::Left).At(-10, 0).Size(56, 64).Raycast(false),
                ui::Text("txtCard", "0/0", 30).Anchor(ui::Stretch).Size(0, 0).Color(kWhite).Raycast(false),
            }),
            ui::Image("buildingIcon", "Partner/building_0").At(-330, -165).Size(90, 90).Raycast(false),
            Label("txtDuty", "", 34, 40, -145, 620),
            Label("txtDesc", "", 30, 40, -195, 620),
            ui::Panel("claimRow").At(0, -250).Size(840, 100).Active(false).Children({
                ui::Image("claimIcon", "Partner/claim_10").At(-360, 0).Size(80, 80).Raycast(false),
                Label("txtAmount", "", 34, -270, 0, 100),
                ui::Text("txtTime", "", 32).At(20, 0).Size(300, 60).Color(kInk),
                ui::Button("btnReceive").At(290, 0).Size(200, 80).Color(kGo).Gray(0).Children({
                    ui::Text("txt", {}, 32).Term("Claim").Anchor(ui::Stretch).Size(0, 0).Color(kWhite).Raycast(false),
                }),
            }),
            ui::Text("txtValue", "", 48).At(PartnerFrame::kNextX, -330).Size(240, 70).Color(kInk),
            ui::Image("arrow", "icon_arrow_right").At(30, -330).Size(60, 50).Color(kFill).Raycast(false),
            ui::Text("txtNext", "", 48).At(160, -330).Size(240, 70).Color(kFill),
            ui::Button("btnLevelUp").At(0, -450).Size(420, 140).Color(kGo).Gray(0).Children({
                ui::Text("txt", {}, 34).Term("PartnerLevelUp").Anchor(ui::Top).At(0, -10).Size(400, 50).Color(kWhite).Raycast(false),
                ui::Image("iconCard", "Item/card_partner").At(-160, -25).Size(44, 50).Raycast(false),
                ui::Text("txtCostCard", "0", 34).At(-80, -25).Size(110, 50).Color(kWhite).Shadow(engine::Color(0, 0, 0, 0.4f)).Raycast(false),
                ui::Image("iconCopper", "icon_copper").At(20, -25).Size(44, 44).Raycast(false),
                ui::Text("txtCostCopper", "0", 34).At(110, -25).Size(150, 50).Color(kWhite).Raycast(false),
            }),
            ui::Image("starUpVfx", "vfx_star_up").At(0, 120).Size(420, 420).Color(engine::Color(1, 1, 0.6f, 0.4f)).Raycast(false).Active(false),
        }).Build(&parent);
        auto& frame = ScreenFrames::Wire<PartnerFrame>(ScreenFrame::Popup, built);
        // Paths start inside the frame that ScreenFrames wraps around the list above, so a part
        // named txtName there is found at "Mask/Panel/txtName".
        const std::string panel = "Mask/Panel/";
        frame.txtName = &Require<engine::Text>(built, panel + "txtName");
        frame.txtRarity = &Require<engine::Text>(built, panel + "txtRarity");
        frame.bg = &Require<engine::Image>(built, panel + "bg");
        frame.portrait = &Require<engine::Image>(built, panel + "bg/portrait");
        frame.txtLevel = &Require<engine::Text>(built, panel + "txtLevel");
        frame.stripFill = &Require<engine::Image>(built, panel + "strip/fill");
        frame.cardIcon = &Require<engine::Image>(built, panel + "strip/cardIcon");
        frame.txtCard = &Require<engine::Text>(built, panel + "strip/txtCard");
        frame.buildingIcon = &Require<engine::Image>(built, panel + "buildingIcon");
        frame.txtDuty = &Require<engine::Text>(built, panel + "txtDuty");
        frame.txtDesc = &Require<engine::Text>(built, panel + "txtDesc");
        frame.claimRow = &Require(built, panel + "claimRow");
        frame.claimIcon = &Require<engine::Image>(built, panel + "claimRow/claimIcon");
        frame.txtAmount = &Require<engine::Text>(built, panel + "claimRow/txtAmount");
        frame.txtTime = &Require<engine::Text>(built, panel + "claimRow/txtTime");
        // The button and its gray effect are on one object here, so the same path serves both
        // lookups, as it does for btnLevelUp. The label inside is a child and is not looked up.
        frame.btnReceive = &Require<engine::Button>(built, panel + "claimRow/btnReceive");
        frame.receiveGray = &Require<engine::GrayEffect>(built, panel + "claimRow/btnReceive");
        frame.txtValue = &Require<engine::Text>(built, panel + "txtValue");
        frame.arrow = &Require(built, panel + "arrow");
        frame.txtNext = &Require<engine::Text>(built, panel + "txtNext");
        frame.btnLevelUp = &Require<engine::Button>(built, panel + "btnLevelUp");
        frame.levelUpGray = &Require<engine::GrayEffect>(built, panel + "btnLevelUp");
        frame.txtCostCard = &Require<engine::Text>(built, panel + "btnLevelUp/txtCostCard");
        // Found only because txtCostCard is given a shadow in the tree; dropping that call there
        // breaks this line.
        frame.costShadow = &Require<engine::Shadow>(built, panel + "btnLevelUp/txtCostCard");
        frame.txtCostCopper = &Require<engine::Text>(built, panel + "btnLevelUp/txtCostCopper");
        frame.starUpVfx = &Require(built, panel + "starUpVfx");
        // Starts at partner_2, as in the cell, so the index is the partner's number less 2.
        frame.portraits = Numbered("Item/partner_", kFirstPartner, kLastPartner);
        frame.bgSprites = Numbered("Partner/frame_bg_", 0, 2);
        frame.cardSprites = Numbered("Partner/card_", 0, 2);
        frame.stripSprites = Numbered("Partner/strip_", 0, 2);
        // The constants are counts while Numbered wants the last number, hence the - 1: 16 icons
        // give claim_0 to claim_15, and the 10 buildings below give building_0 to building_9.
        frame.claimSprites = Numbered("Partner/claim_", 0, kClaimIcons - 1);
        frame.spriteBuilding = Numbered("Partner/building_", 0, kBuildingIcons - 1);
        router.partnerFrame = &frame;
        return frame;
    };
    return {"PartnerFrame", std::move(build)};
}

// Only describes the card; once the tree is built, the card's object has to go through
// WireCardPartner. Several parts share a place: rateNode, txtName and notCollected stand at (60,
// 40), btnUp and btnShop at (60, -64), and all of them start visible. The last two are plain
// images without raycasts despite their names, so a press on them reaches the card's button.
ui::Widget CardPartnerWidget(const std::string& name) {
    return ui::Button(name).Size(300, 190).Color(kCell).Children({
        ui::Image("portraitBg").Anchor(ui::Left).At(60, 10).Size(110, 110).Raycast(false).Children({
            ui::Image("portrait", "Item/partner_2").Anchor(ui::Stretch).Size(0, 0).Gray(0).Raycast(false),
        }),
        ui::Text("txtLevel", "", 30).Anchor(ui::Left).At(60, -62).Size(110, 40).Color(kInk).Raycast(false),
        ui::Panel("rateNode").At(60, 40).Size(150, 50).Children({Label("txtRate", "", 36, 0, 0, 150)}),
        ui::Text("txtName", "", 26).At(60, 40).Size(170, 70).Color(kInk).Raycast(false),
        ui::Text("notCollected", {}, 26).Term("PartnerNotCollected").At(60, 40).Size(170, 70).Color(kInk).Raycast(false),
        ui::Image("strip").At(60, -20).Size(160, 34).Color(kSlot).Raycast(false).Children({
            ui::Image("fill", "Partner/strip_0").Anchor(ui::Stretch).Size(0, 0).Color(kFill)
                .Fill(engine::Image::FillMethod::Horizontal, 0).Raycast(false),
            ui::Image("cardIcon", "Partner/card_0").Anchor(ui::Left).At(-8, 0).Size(36, 42).Raycast(false),
            ui::Text("txtCard", "0/0", 24).Anchor(ui::Stretch).Size(0, 0).Color(kWhite).Raycast(false),
        }),
        ui::Image("btnUp", "icon_up").At(60, -64).Size(40, 40).Color(kGo).Raycast(false),
        ui::Image("btnShop", "icon_shop").At(60, -64).Size(40, 40).Raycast(false),
    });
}

// Expects the built object of a CardPartnerWidget, with the part paths running from the card
// itself and not from a screen's root. Call it once for a card, since each call adds another
// CardPartner.
CardPartner& WireCardPartner(engine::GameObject& card) {
    // Stops with an exception that names the missing path, so a renamed part shows up at wiring
    // and not at first use. It checks for the object; the components on it come from the calls in
    // CardPartnerWidget.
    auto part = [&card](const char* path) -> engine::GameObject& {
        engine::GameObject* object = card.Find(path);
        if (!object) throw std::logic_error(std::string("partner card: no \"") + path + "\"");
        return *object;
    };
    auto* widget = card.AddComponent<CardPartner>();
    // The card's own object is the button, so no path is needed.
    widget->btn = card.GetComponent<engine::Button>();
    widget->portraitBg = part("portraitBg").GetComponent<engine::Image>();
    widget->portrait = part("portraitBg/portrait").GetComponent<engine::Image>();
    widget->portraitGray = part("portraitBg/portrait").GetComponent<engine::GrayEffect>();
    widget->txtLevel = part("txtLevel").GetComponent<engine::Text>();
    widget->rateNode = &part("rateNode");
    widget->txtRate = part("rateNode/txtRate").GetComponent<engine::Text>();
    widget->txtName = part("txtName").GetComponent<engine::Text>();
    widget->notCollected = &part("notCollected");
    widget->stripFill = part("strip/fill").GetComponent<engine::Image>();
    widget->cardIcon = part("strip/cardIcon").GetComponent<engine::Image>();
    widget->txtCard = part("strip/txtCard").GetComponent<engine::Text>();
    widget->btnUp = &part("btnUp");
    widget->btnShop = &part("btnShop");
    // Starts at 0, unlike the lists of the cell and the popup, so here the index is the partner's
    // number itself: partner 10 is at index 10, not 8. An index worked out for one kind of list
    // picks the wrong portrait in the other.
    widget->portraits = Numbered("Item/partner_", 0, kLastPartner);
    widget->cardSprites = Numbered("Partner/card_", 0, 2);
    widget->stripSprites = Numbered("Partner/strip_", 0, 2);
    return *widget;
}

}  // namespace PartnerScreens
