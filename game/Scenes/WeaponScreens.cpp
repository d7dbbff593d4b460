/*
 * Builds the equip screen, the weapon detail popup and the new-weapon popup, along with the weapon
 * card they share. Each screen function returns a name and a build function; the build function
 * first describes a widget tree, builds it under the given parent, and then looks up the built
 * objects by path to fill the fields of the layer's components. Widget names and lookup paths
 * therefore form one contract and must change together. The equip and detail screens also register
 * themselves with the router, and the equip screen carries the tag popup inside its own root.
 */
#include "Scenes/WeaponScreens.h"

#include <string>
#include <vector>

#include "Managers/LayerHomeManager.h"
#include "Managers/WeaponManager.h"
#include "Scenes/ScreenFrames.h"
#include "UI/CardWeapon.h"
#include "UI/EquipLayer.h"
#include "UI/ItemTagHome.h"
#include "UI/ItemWeaponHome.h"
#include "UI/NewWeaponLayer.h"
#include "UI/TabHost.h"
#include "UI/TagFrame.h"
#include "UI/WeaponFlash.h"
#include "UI/WeaponHomeFrame.h"
#include "UI/WeaponPanel.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

const engine::Color kInk = engine::Color::FromRGBA32(0x3A, 0x2A, 0x1A);
const engine::Color kTrack = engine::Color(0, 0, 0, 0.35f);
const engine::Color kFill = engine::Color::FromRGBA32(0x5C, 0xC8, 0x4A);
const engine::Color kButton = engine::Color::FromRGBA32(0x3C, 0x78, 0xB4);
const engine::Color kLevelButton = engine::Color::FromRGBA32(0x4C, 0xB0, 0x4C);
const engine::Color kShade = engine::Color(0, 0, 0, 0.55f);
const engine::Color kFlash = engine::Color::FromRGBA32(0xFF, 0xE0, 0x60);
const engine::Color kSlot = engine::Color::FromRGBA32(0xD9, 0xCB, 0xAE);
constexpr float kCardWidth = 240, kCardHeight = 330;
constexpr float kSlotSize = 170;
// Even slots use this x as it is and odd slots use its negative.
constexpr float kSlotX = -400;  // the left column; the right one mirrors it
constexpr float kFirstSlotY = -400, kSlotStep = 180;
// Insets of the card grid from the page's top and bottom edges. The top one keeps the grid below
// the slots and side buttons: the lowest button starts at 760 and is 84 high.
constexpr float kGridTop = 870, kGridBottom = 190;
// Sprite sets that also have an entry for number 0 hold kQualities + 1 names, those that begin at
// 1 hold kQualities.
constexpr int kQualities = 5;
// The tag popup's rows are all made in advance, so this is the most it can show at once.
constexpr int kTagRows = 12;

std::string Term(std::string_view term) { return engine::Localization::Instance().Get(term); }

// Makes names for the numbers first to first + count - 1. With first 1 and count 5 the names end
// in 1 to 5, and number n sits at index n - 1; with first 0 number and index are equal.
std::vector<std::string> Numbered(const std::string& prefix, int first, int count) {
    std::vector<std::string> names;
    for (int i = first; i < first + count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// Backgrounds and elements start at number 0, so the number is the index. Badges, tags and icons
// start at 1, so index 0 holds number 1 and a lookup has to subtract one.
WeaponLook LookSprites() {
    WeaponLook look;
    look.bgSprites = Numbered("Weapon/bg_", 0, kQualities + 1);
    look.badgeSprites = Numbered("Weapon/badge_", 1, kQualities);
    look.tagSprites = Numbered("Weapon/tag_", 1, TagFrame::kTags);
    look.elementSprites = Numbered("Weapon/element_", 0, TagFrame::kElements);
    look.iconSprites = Numbered("Weapon/icon_", 1, WeaponPanel::kWeapons);
    return look;
}

// A square picture that lets taps through to whatever lies behind it.
ui::Widget Picture(std::string name, float size) { return ui::Image(std::move(name)).Size(size, size).Raycast(false); }

// The fixed y of -8 moves the badge inwards from a top corner. For a bottom corner that would push
// it outwards, so such callers set the position again with At.
ui::Widget Badge(std::string name, ui::AnchorPreset corner, float x) {
    return ui::Image(std::move(name)).Anchor(corner).At(x, -8).Size(58, 58).Raycast(false).Children({
        ui::Image("icon").Anchor(ui::Stretch).Insets(8, 8, 8, 8).Raycast(false),
    });
}

// The weapon pictures a card and a slot cell share, wired into their look.
void WireLook(WeaponLook& look, const ui::Built& built, const std::string& at) {
    // This replaces the whole look, so it has to come before the pointers are set; anything the
    // caller put in the look earlier is lost.
    look = LookSprites();
    // The path passed in must name an object with an Image that has an icon child and a Badges
    // panel with both badges, as the card and the slot item do.
    look.bg = &Require<engine::Image>(built, at);
    look.icon = &Require<engine::Image>(built, at + "/icon");
    look.tagBg = &Require<engine::Image>(built, at + "/Badges/tagBg");
    look.tagIcon = &Require<engine::Image>(built, at + "/Badges/tagBg/icon");
    look.elementBg = &Require<engine::Image>(built, at + "/Badges/elementBg");
    look.elementIcon = &Require<engine::Image>(built, at + "/Badges/elementBg/icon");
}

// Builder behind the shared card template: it sizes the root, builds the widget tree below it and
// then wires CardWeapon to the parts. Texts and most pictures are left empty here, and the
// uncollected mark, the rate and the lock start hidden, so a new card shows nothing useful until
// it is given a weapon.
void BuildCard(engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->set_sizeDelta({kCardWidth, kCardHeight});
    // Both anchors sit at the parent's top centre, so a card's position is measured from the top
    // edge down. The popups below rely on this when they shift their card by half its height.
    rect->set_anchorMin({0.5f, 1});
    rect->set_anchorMax({0.5f, 1});
    const ui::Built built = ui::Button("Card").Anchor(ui::Stretch).Size(0, 0).Children({
        ui::Image("icon").At(0, 30).Size(170, 170).Raycast(false).Gray(0),
        ui::Panel("Badges").Anchor(ui::Stretch).Size(0, 0).Children({
            Badge("tagBg", ui::TopLeft, 8),
            Badge("elementBg", ui::TopRight, -8),
        }),
        ui::Panel("InfoNode").Anchor(ui::Stretch).Size(0, 0).Children({
            ui::Text("txtLevel", "", 30).Anchor(ui::Bottom).At(0, 62).Size(220, 44).Color(engine::Color::white())
                .Outline(engine::Color::black()).Raycast(false),
            ui::Image("Strip").Anchor(ui::Bottom).At(0, 16).Size(210, 36).Color(kTrack).Raycast(false).Children({
                ui::Image("fill").Anchor(ui::Stretch).Size(0, 0).Color(kFill).Fill(engine::Image::FillMethod::Horizontal, 0)
                    .Raycast(false),
                ui::Text("txt", "", 26).Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Raycast(false),
            }),
            ui::Text("txtRate", "", 28).Anchor(ui::Top).At(0, -70).Size(220, 40).Color(engine::Color::white())
                .Raycast(false).Active(false),
        }),
        ui::Text("markUncollect", "?", 90).At(0, 30).Size(200, 120).Color(engine::Color::white())
            .Outline(engine::Color::black()).Raycast(false).Active(false),
        ui::Image("LockNode").Anchor(ui::Stretch).Size(0, 0).Color(kShade).Raycast(false).Active(false).Children({
            ui::Image("lock", "Weapon/lock").At(0, 40).Size(110, 110).Raycast(false),
            ui::Image("star", "Item/icon_star").At(-40, -70).Size(56, 56).Raycast(false),
            ui::Text("txtLock", "", 44).At(30, -70).Size(120, 60).Color(engine::Color::white()).Raycast(false),
        }),
    }).Build(&root);
    // The component sits on the root, not on the Card button, so that code which instantiates the
    // template can get it straight from the new object.
    auto* card = root.AddComponent<CardWeapon>();
    WireLook(card->look, built, "Card");
    card->btn = &Require<engine::Button>(built, "Card");
    // This needs the Gray call on the icon above, which gives it the effect with a starting amount
    // of 0.
    card->iconGray = &Require<engine::GrayEffect>(built, "Card/icon");
    card->badges = &Require(built, "Card/Badges");
    card->infoNode = &Require(built, "Card/InfoNode");
    // A path may begin below the top widget: this one leaves out Card. The shorter form works as
    // long as the remaining part is unambiguous in the tree.
    card->txtLevel = &Require<engine::Text>(built, "InfoNode/txtLevel");
    card->strip = &Require(built, "InfoNode/Strip");
    card->stripFill = &Require<engine::Image>(built, "InfoNode/Strip/fill");
    card->txtStrip = &Require<engine::Text>(built, "InfoNode/Strip/txt");
    card->txtRate = &Require<engine::Text>(built, "InfoNode/txtRate");
    card->markUncollect = &Require(built, "Card/markUncollect");
    card->lockNode = &Require(built, "Card/LockNode");
    card->txtLock = &Require<engine::Text>(built, "LockNode/txtLock");
}

// Describes one equipment slot: a background that is always there, with a lock and an Item button
// on top. Both start hidden, so the slot first appears open and empty.
ui::Widget SlotNode(int slot) {
    // Slots fill the columns in pairs from the top. Slot 3 goes right at x = 400 and, as 3 / 2 is
    // 1, at y = -400 - 180 = -580. The step of 180 leaves 10 between slots 170 high.
    const float x = slot % 2 == 0 ? kSlotX : -kSlotX;
    const float y = kFirstSlotY - static_cast<float>(slot / 2) * kSlotStep;
    std::vector<ui::Widget> stars;
    for (int k = 0; k < ItemWeaponHome::kStars; ++k) {
        // Stars are 28 apart beginning at -56, which puts star 2 exactly in the middle. A
        // different star count needs a different start to stay centred.
        stars.push_back(ui::Image("star" + std::to_string(k), "Item/icon_star").Anchor(ui::Top)
                            .At(-56.f + 28.f * static_cast<float>(k), -6).Size(26, 26).Raycast(false).Active(false));
    }
    return ui::Image("Node" + std::to_string(slot), "Weapon/slot_open").Anchor(ui::Top).At(x, y)
        .Size(kSlotSize, kSlotSize).Color(kSlot).Children({
            ui::Image("lock", "Weapon/lock").Size(90, 90).Raycast(false).Active(false),
            ui::Button("Item").Anchor(ui::Stretch).Size(0, 0).Active(false).Children({
                ui::Image("icon").At(0, 6).Size(116, 116).Raycast(false),
                ui::Panel("Badges").Anchor(ui::Stretch).Size(0, 0).Children({
                    Badge("tagBg", ui::BottomLeft, 8).At(8, 8),
                    Badge("elementBg", ui::BottomRight, -8).At(-8, 8),
                }),
                ui::Panel("Stars").Anchor(ui::Stretch).Size(0, 0).Children(std::move(stars)),
                ui::Text("txtLevel", "", 28).Anchor(ui::Bottom).At(0, 8).Size(120, 40).Color(engine::Color::white())
                    .Outline(engine::Color::black()).Raycast(false),
                ui::Image("arrow", "Weapon/arrow_up").Anchor(ui::TopRight).At(4, 4).Size(46, 46).Color(kFill)
                    .Raycast(false).Active(false),
                ui::Image("mask").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color(1, 1, 1, 0.3f)).Raycast(false)
                    .Active(false),
            }),
        });
}

// Adds the cell component to the slot's Item and enters the slot's parts in the panel's arrays at
// the slot's index. The panel must exist already, since the cell keeps a pointer to it, and the
// slot must be below WeaponPanel::kSlots.
ItemWeaponHome& WireSlot(const ui::Built& built, int slot, WeaponPanel& panel) {
    const std::string node = "Node" + std::to_string(slot);
    engine::GameObject& item = Require(built, node + "/Item");
    auto* cell = item.AddComponent<ItemWeaponHome>();
    WireLook(cell->look, built, node + "/Item");
    // This has to follow WireLook, which has just pointed bg at the Item's own image.
    cell->look.bg = nullptr;  // the node's background stays the slot's
    cell->btn = item.GetComponent<engine::Button>();
    cell->txtLevel = &Require<engine::Text>(built, node + "/Item/txtLevel");
    cell->arrow = &Require(built, node + "/Item/arrow");
    cell->mask = &Require(built, node + "/Item/mask");
    for (int k = 0; k < ItemWeaponHome::kStars; ++k)
        cell->stars[static_cast<std::size_t>(k)] = &Require(built, node + "/Item/Stars/star" + std::to_string(k));
    // The link goes both ways: the cell knows its panel and slot number, and the panel finds the
    // cell under the same number.
    cell->panel = &panel;
    cell->slot = slot;
    panel.itemEquips[static_cast<std::size_t>(slot)] = cell;
    // These three come from the node and not from the Item, so they stay usable while the Item is
    // hidden.
    panel.weaponNodes[static_cast<std::size_t>(slot)] = Require(built, node).transform();
    panel.nodeBgs[static_cast<std::size_t>(slot)] = &Require<engine::Image>(built, node);
    panel.nodeLocks[static_cast<std::size_t>(slot)] = &Require(built, node + "/lock");
    return *cell;
}

ui::Widget SideButton(std::string name, float y, const std::string& labelTerm) {
    ui::Widget button = ui::Button(std::move(name)).Anchor(ui::Top).At(0, y).Size(260, 84).Color(kButton).Label({}, 36);
    // The term is attached when one is given; otherwise the label is left for code to fill.
    if (!labelTerm.empty()) button.Term(labelTerm);
    return button;
}

// Puts the slots, the hero picture, the side buttons and the card grid on one page. The grid
// contains just the heading for locked weapons; cards are not built here, and the panel receives
// the card template for them instead.
ui::Widget WeaponPage() {
    std::vector<ui::Widget> children;
    for (int slot = 0; slot < WeaponPanel::kSlots; ++slot) children.push_back(SlotNode(slot));
    children.push_back(ui::Panel("InfoNode").Anchor(ui::Top).At(0, -400).Size(260, 170).Children({
        ui::Image("hero", "Weapon/hero").Anchor(ui::Stretch).Size(0, 0).Raycast(false),
    }));
    children.push_back(SideButton("btnTag", -560, "WeaponTags"));
    children.push_back(SideButton("btnForge", -660, "Blacksmith"));
    children.push_back(SideButton("btnSort", -760, ""));
    children.push_back(ui::ScrollView("Scroll").Anchor(ui::Stretch).Insets(0, kGridBottom, 0, kGridTop).Children({
        ui::Text("LockHeading", {}, 40).Term("LockedWeapons").Anchor(ui::Top).Size(900, 60).Color(kInk),
    }));
    return ui::Panel("WeaponPage").Anchor(ui::Stretch).Size(0, 0).Children(std::move(children));
}

// Turns the built page into a working WeaponPanel: it connects the slots, the grid, the buttons,
// the tag popup and the owning layer. The tag popup must have been built before, because the panel
// stores its address.
void WireWeaponPage(const ui::Built& built, EquipLayer& layer, TagFrame& tags) {
    auto* panel = Require(built, "WeaponPage").AddComponent<WeaponPanel>();
    for (int slot = 0; slot < WeaponPanel::kSlots; ++slot) WireSlot(built, slot, *panel);
    // Storing the address is fine because the template is a function static and is never rebuilt.
    panel->cardPrefab = &WeaponScreens::CardWeaponTemplate();
    panel->scroll = &Require<engine::ScrollRect>(built, "WeaponPage/Scroll");
    // Children given to a ScrollView end up under Viewport/Content, so the heading is looked up
    // there and not directly under Scroll.
    panel->grid = Require(built, "Scroll/Viewport/Content").GetComponent<engine::RectTransform>();
    panel->lockHeading = Require(built, "Scroll/Viewport/Content/LockHeading").GetComponent<engine::RectTransform>();
    panel->infoNode = &Require(built, "WeaponPage/InfoNode");
    panel->btnForge = &Require(built, "WeaponPage/btnForge");
    panel->btnSort = &Require(built, "WeaponPage/btnSort");
    panel->tagButton = Require(built, "WeaponPage/btnTag").transform();
    // The sort button's label is handed to the panel as a text field, unlike those of its two
    // neighbours, which carry a fixed term.
    panel->txtSort = &Require<engine::Text>(built, "btnSort/Text");
    // Index 0 is the open slot and index 1 the closed one; SlotNode starts with the open picture.
    panel->slotSprites = {"Weapon/slot_open", "Weapon/slot_closed"};
    panel->host = &layer;
    panel->tagFrame = &tags;
    panel->equipSound = engine::AudioClips::Current().Get("equip");

    // The mask over the grid during a replacement: a tap on it gives the replacement up.
    const ui::Built mask = ui::Button("Mask").Anchor(ui::Stretch).Size(0, 0).Color(kShade).Active(false)
                               .Build(panel->scroll->gameObject());
    panel->mask = mask.root();
    // The listeners hold a Ref and test it before each call, because a button's listener may
    // outlast the raw pointer.
    engine::Ref<WeaponPanel> self(panel);
    mask.root()->GetComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->CancelEquip();
    });
    Require<engine::Button>(built, "WeaponPage/btnTag").onClick.AddListener([self] {
        if (self) self->OpenTagFrame();
    });
    Require<engine::Button>(built, "WeaponPage/btnForge").onClick.AddListener([self] {
        if (self) self->OpenSmithLayer();
    });
    // Sorting goes to the layer, while the other buttons go to the panel, hence a second
    // reference.
    engine::Ref<EquipLayer> host(&layer);
    Require<engine::Button>(built, "WeaponPage/btnSort").onClick.AddListener([host] {
        if (host) host->Resort();
    });
    layer.weaponPanel = panel;
}

// Describes one row of the tag popup, with the icon at the left, the name and a line of marks
// beside it, and two descriptions below. Rows start hidden and are filled through ItemTagHome.
ui::Widget TagRow(int i) {
    std::vector<ui::Widget> marks;
    for (int j = 0; j < ItemTagHome::kMarks; ++j) {
        // Marks start where the name does and are 34 apart: mark 0 is at x = 120 and mark 2 at
        // 188.
        marks.push_back(ui::Image("mark" + std::to_string(j)).Anchor(ui::TopLeft)
                            .At(120.f + 34.f * static_cast<float>(j), -70).Size(28, 28).Raycast(false));
    }
    std::vector<ui::Widget> children{
        ui::Image("icon").Anchor(ui::TopLeft).At(16, -16).Size(90, 90).Raycast(false),
        ui::Text("txtName", "", 34).Anchor(ui::TopLeft).At(120, -14).Size(250, 48).Color(kInk)
            .Align(engine::TextAnchor::MiddleLeft).Raycast(false),
        ui::Text("txtDesc1", "", 26).Anchor(ui::TopLeft).At(16, -116).Size(350, 36)
            .Align(engine::TextAnchor::MiddleLeft).BestFit(14, 26).Raycast(false),
        ui::Text("txtDesc2", "", 26).Anchor(ui::TopLeft).At(16, -154).Size(350, 36).Color(kInk)
            .Align(engine::TextAnchor::MiddleLeft).BestFit(14, 26).Raycast(false),
    };
    for (ui::Widget& mark : marks) children.push_back(std::move(mark));
    // The position comes from TagFrame, so the rows built here and the frame's own code follow one
    // layout rule.
    const engine::Vector2 at = TagFrame::RowPosition(i);
    return ui::Image("Row" + std::to_string(i)).Anchor(ui::Top).At(at.x, at.y).Size(380, 200).Color(kSlot)
        .Raycast(false).Active(false).Children(std::move(children));
}

// Builds the tag popup under the given parent and wires a fixed set of rows. The rows are added to
// itemList in index order, so entry i is the widget Row i.
TagFrame& BuildTagFrame(engine::GameObject& parent) {
    std::vector<ui::Widget> rows;
    for (int i = 0; i < kTagRows; ++i) rows.push_back(TagRow(i));
    // The restrain picture shares the scroll content with the rows but gets no position here; the
    // frame receives its RectTransform below so that it can be placed.
    rows.push_back(ui::Image("imgRestrain", "Weapon/restrain").Anchor(ui::Top).Size(380, 200).Raycast(false));
    const ui::Built built = ScreenFrames::Frame(ScreenFrame::Popup, "TagFrame", "WeaponTags", {
        ui::ScrollView("Scroll").Anchor(ui::Stretch).Insets(20, 30, 20, 160).Children(std::move(rows)),
    }).Build(&parent);
    auto& frame = ScreenFrames::Wire<TagFrame>(ScreenFrame::Popup, built);
    frame.content = Require(built, "Scroll/Viewport/Content").GetComponent<engine::RectTransform>();
    frame.imgRestrain = Require(built, "Scroll/Viewport/Content/imgRestrain").GetComponent<engine::RectTransform>();
    for (int i = 0; i < kTagRows; ++i) {
        const std::string row = "Scroll/Viewport/Content/Row" + std::to_string(i);
        auto* item = Require(built, row).AddComponent<ItemTagHome>();
        item->icon = &Require<engine::Image>(built, row + "/icon");
        item->txtName = &Require<engine::Text>(built, row + "/txtName");
        item->txtDesc1 = &Require<engine::Text>(built, row + "/txtDesc1");
        item->txtDesc2 = &Require<engine::Text>(built, row + "/txtDesc2");
        for (int j = 0; j < ItemTagHome::kMarks; ++j)
            item->marks[static_cast<std::size_t>(j)] = &Require<engine::Image>(built, row + "/mark" + std::to_string(j));
        item->elementSprites = Numbered("Weapon/element_", 0, TagFrame::kElements);
        item->tagSprites = Numbered("Weapon/tag_", 1, TagFrame::kTags);
        // Index 0 is the picture for a mark that is off, index 1 for one that is on.
        item->markSprites = {"Weapon/mark_off", "Weapon/mark_on"};
        frame.itemList.emplace_back(item);
    }
    return frame;
}

}  // namespace

namespace WeaponScreens {

// One template serves the grid of the equip screen and both popups, so a change in BuildCard shows
// in all three. It is made on the first call and lives until the program ends.
const engine::Prefab& CardWeaponTemplate() {
    static const engine::Prefab prefab("CardWeapon", BuildCard);
    return prefab;
}

// The build function works in a fixed order: the frame's widgets, the layer component, the tabs
// and the flash, then the tag popup, and last the weapon page, which needs both the layer and the
// popup. The router learns of the layer when all its parts are wired.
HomeScreenEntry EquipScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Full, "EquipLayer", "EquipGear", {
            ui::Text("txtPower", "", 48).Anchor(ui::Top).At(0, -270).Size(600, 70).Color(kInk),
            WeaponPage(),
            ui::Panel("Tabs").Anchor(ui::BottomStretch).At(0, 20).Size(0, 150).Children({
                ui::Button("Tab0").Anchor(ui::Left).At(40, 0).Size(300, 130).Color(kButton).Label({}, 44).Term("Weapon")
                    .Children({
                        ui::Image(TabHost::kSelectedChild).Anchor(ui::BottomStretch).Size(0, 12).Color(kFlash)
                            .Raycast(false),
                        ScreenFrames::RedMark("markRedWeapon"),
                    }),
            }),
            ui::Image("vfxWeapon").Size(240, 240).Color(kFlash).Raycast(false).Active(false),
        }).Build(&parent);
        auto& layer = ScreenFrames::Wire<EquipLayer>(ScreenFrame::Full, built);
        layer.txtPower = &Require<engine::Text>(built, "Mask/Panel/txtPower");
        auto* tabs = Require(built, "Mask/Panel/Tabs").AddComponent<TabHost>();
        // Tabs and pages are matched by index, so a new tab needs its page at the same place in
        // the list below.
        tabs->tabs = {&Require<engine::Button>(built, "Tabs/Tab0")};
        tabs->pages = {&Require(built, "Mask/Panel/WeaponPage")};
        layer.tabs = tabs;
        layer.markRedWeapon = &Require(built, "Tabs/Tab0/markRedWeapon");
        // The flash is the last widget in the frame's content, so it is drawn above the page and
        // tabs. It starts hidden, and WeaponFlash gets the image it works on.
        engine::GameObject& flash = Require(built, "Mask/Panel/vfxWeapon");
        flash.AddComponent<WeaponFlash>()->image = flash.GetComponent<engine::Image>();
        layer.vfxWeapon = &flash;
        layer.tabSound = engine::AudioClips::Current().Get("tab");
        // The popup hangs under this layer's root, so it belongs to the layer and is not an entry
        // of its own. It is built after the frame's widgets, which puts it on top of them.
        TagFrame& tags = BuildTagFrame(*built.root());
        WireWeaponPage(built, layer, tags);
        router.equipLayer = &layer;
        return layer;
    };
    return {"EquipLayer", std::move(build)};
}

// Content is collected in a vector because the number of text lines depends on
// WeaponHomeFrame::kLines; the lines and the two buttons are appended to the fixed part before the
// frame is built.
HomeScreenEntry WeaponFrameScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        std::vector<ui::Widget> content{
            ui::Image("bgQuality").Anchor(ui::TopStretch).At(0, -140).Size(-80, 10).Raycast(false),
            ui::Panel("CardNode").Anchor(ui::TopLeft).At(40, -160).Size(kCardWidth, kCardHeight),
            ui::Text("txtName", "", 48).Anchor(ui::TopLeft).At(310, -150).Size(560, 64).Color(kInk)
                .Align(engine::TextAnchor::MiddleLeft),
            Picture("imgTag", 56).Anchor(ui::TopLeft).At(310, -230),
            ui::Text("txtTag", "", 36).Anchor(ui::TopLeft).At(380, -230).Size(400, 56).Color(kInk)
                .Align(engine::TextAnchor::MiddleLeft),
            Picture("imgElement", 56).Anchor(ui::TopLeft).At(310, -300),
            ui::Text("txtElement", "", 36).Anchor(ui::TopLeft).At(380, -300).Size(400, 56).Color(kInk)
                .Align(engine::TextAnchor::MiddleLeft),
            ui::Text("lblAtk", {}, 36).Term("ATK").Anchor(ui::TopLeft).At(310, -370).Size(120, 56).Color(kInk)
                .Align(engine::TextAnchor::MiddleLeft),
            ui::Text("txtAtk", "", 44).Anchor(ui::TopLeft).At(440, -370).Size(200, 56).Color(kInk)
                .Align(engine::TextAnchor::MiddleLeft),
            ui::Text("btnMax", {}, 28).Anchor(ui::TopRight).At(-40, -440)
                .Size(300, 40).Color(kInk),
            ui::Image("vfxLevel").Anchor(ui::TopLeft).At(40, -160).Size(kCardWidth, kCardHeight).Color(kFlash)
                .Raycast(false).Active(false),
        };
        for (int line = 0; line < WeaponHomeFrame::kLines; ++line) {
            const float y = -500.f - 72.f * static_cast<float>(line);
            content.push_back(ui::Text("txt" + std::to_string(line + 1), "", 26).Anchor(ui::TopLeft).At(100, y)
                                  .Size(770, 64).Align(engine::TextAnchor::MiddleLeft).BestFit(18, 26));
            // The first line has no star. Star n stands beside line n, whose text is named txt(n +
            // 1), so star1 belongs to txt2. At 10 below the line's top, the star of 44 is centred
            // in the height of 64.
            if (line > 0) {
                content.push_back(ui::Image("star" + std::to_string(line), "Item/icon_star").Anchor(ui::TopLeft)
                                      .At(40, y - 10).Size(44, 44).Raycast(false).Active(false));
            }
        }
        content.push_back(ui::Button("btnUse").Anchor(ui::Bottom).At(-210, 50).Size(320, 130).Color(kButton)
                              .Label({}, 44).Term("Equip"));
        // The level button shows both costs, cards on the left and copper on the right. Its Gray
        // call and the Shadow on txtCard provide the two effects that are looked up further down,
        // so removing either breaks the wiring.
        content.push_back(ui::Button("btnLevel").Anchor(ui::Bottom).At(190, 50).Size(400, 130).Color(kLevelButton).Gray(0)
                              .Children({
                                  ui::Text("lbl", {}, 36).Term("LevelUp").Anchor(ui::Top).At(0, -8).Size(380, 48)
                                      .Color(engine::Color::white()).Raycast(false),
                                  Picture("imgCard", 44).At(-150, -26),
                                  ui::Text("txtCard", "", 32).At(-80, -26).Size(90, 44).Raycast(false)
                                      .Shadow(engine::Color(0, 0, 0, WeaponHomeFrame::kEnoughShadow)),
                                  ui::Image("imgCopper", "Item/icon_copper").At(30, -26).Size(44, 44).Raycast(false),
                                  ui::Text("txtCopper", "", 32).At(120, -26).Size(140, 44).Color(engine::Color::white())
                                      .Raycast(false),
                              }));
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Popup, "WeaponHomeFrame", "Weapon", std::move(content))
                                    .Build(&parent);
        auto& frame = ScreenFrames::Wire<WeaponHomeFrame>(ScreenFrame::Popup, built);
        // The card is a real instance of the shared template, placed in the empty CardNode, which
        // has the card's size.
        engine::GameObject* cardObject = engine::Instantiate(CardWeaponTemplate(), &Require(built, "Panel/CardNode"));
        // The card hangs from the node's top edge by its centre, so moving it down by 330 / 2 =
        // 165 makes it fill the node exactly.
        if (auto* rect = cardObject->GetComponent<engine::RectTransform>()) rect->set_anchoredPosition({0, -kCardHeight / 2});
        frame.card = cardObject->GetComponent<CardWeapon>();
        frame.bg = &Require<engine::Image>(built, "Panel/bgQuality");
        frame.txtName = &Require<engine::Text>(built, "Panel/txtName");
        frame.imgTag = &Require<engine::Image>(built, "Panel/imgTag");
        frame.txtTag = &Require<engine::Text>(built, "Panel/txtTag");
        frame.imgElement = &Require<engine::Image>(built, "Panel/imgElement");
        frame.txtElement = &Require<engine::Text>(built, "Panel/txtElement");
        frame.txtAtk = &Require<engine::Text>(built, "Panel/txtAtk");
        // Despite its name this is a text label and not a button, as the Text lookup on the next
        // lines shows.
        frame.btnMax = &Require(built, "Panel/btnMax");
        // The text joins two translated terms with a number, which a single term cannot do, so it
        // is passed as a function that puts it together from the current translations.
        engine::LocalizedText::Compose(frame.btnMax->GetComponent<engine::Text>(),
                                       [] { return Term("Max") + " " + Term("Lv") + std::to_string(WeaponManager::kMaxLevel); });
        frame.vfxLevel = &Require(built, "Panel/vfxLevel");
        // The flash has the card's position and size and comes after CardNode in the content, so
        // it lies over the card.
        engine::GameObject& levelFlash = *frame.vfxLevel;
        levelFlash.AddComponent<WeaponFlash>()->image = levelFlash.GetComponent<engine::Image>();
        // Widget names count from 1 and the array from 0: txt1 goes to entry 0.
        for (int line = 0; line < WeaponHomeFrame::kLines; ++line)
            frame.txtTexts[static_cast<std::size_t>(line)] = &Require<engine::Text>(built, "Panel/txt" + std::to_string(line + 1));
        for (int star = 1; star <= WeaponHomeFrame::kStars; ++star)
            frame.stars[static_cast<std::size_t>(star - 1)] = &Require(built, "Panel/star" + std::to_string(star));
        frame.btnUse = &Require<engine::Button>(built, "Panel/btnUse");
        frame.btn = &Require<engine::Button>(built, "Panel/btnLevel");
        // The grey effect sits on the same object as the button, so the whole button can be greyed
        // without a second node.
        frame.btnGray = &Require<engine::GrayEffect>(built, "Panel/btnLevel");
        frame.imgCardIcon = &Require<engine::Image>(built, "btnLevel/imgCard");
        frame.txtCard = &Require<engine::Text>(built, "btnLevel/txtCard");
        frame.cardShadow = &Require<engine::Shadow>(built, "btnLevel/txtCard");
        frame.txtCopper = &Require<engine::Text>(built, "btnLevel/txtCopper");
        // Frames and card icons have six names each, 0 to 5, and are indexed by the number itself.
        // Tags start at 1, so their index is one lower.
        frame.bgSprites = Numbered("Weapon/frame_", 0, kQualities + 1);
        frame.cardIconSprites = Numbered("Weapon/card_", 0, kQualities + 1);
        frame.tagSprites = Numbered("Weapon/tag_", 1, TagFrame::kTags);
        frame.elementSprites = Numbered("Weapon/element_", 0, TagFrame::kElements);
        router.weaponHomeFrame = &frame;
        return frame;
    };
    return {"WeaponHomeFrame", std::move(build)};
}

// Builds the popup that presents a newly unlocked weapon. It ignores the router, so unlike the
// other two screens the layer is known just through the returned reference.
HomeScreenEntry NewWeaponScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager&) -> LayerBase& {
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Popup, "NewWeaponLayer", "NewWeaponUnlocked", {
            ui::Panel("CardNode").Anchor(ui::Top).At(0, -200).Size(kCardWidth, kCardHeight),
            ui::Text("txtPrefix", "", 44).Anchor(ui::Top).At(0, -600).Size(800, 64).Color(kInk),
            ui::Text("txtName", "", 56).Anchor(ui::Top).At(0, -680).Size(800, 80).Color(kInk),
        }).Build(&parent);
        auto& layer = ScreenFrames::Wire<NewWeaponLayer>(ScreenFrame::Popup, built);
        // The title is not among the widgets listed above; it comes with the popup frame itself.
        layer.titleNode = Require(built, "Panel/Title").transform();
        engine::GameObject& node = Require(built, "Panel/CardNode");
        // The layer gets the node that holds the card as well as the card, so it can move or scale
        // the node without touching the card's own offset.
        layer.cardNode = node.transform();
        engine::GameObject* cardObject = engine::Instantiate(CardWeaponTemplate(), &node);
        // The same shift by half the card's height as in the detail popup, for the same anchors.
        if (auto* rect = cardObject->GetComponent<engine::RectTransform>()) rect->set_anchoredPosition({0, -kCardHeight / 2});
        layer.card = cardObject->GetComponent<CardWeapon>();
        layer.txtPrefix = &Require<engine::Text>(built, "Panel/txtPrefix");
        layer.txtName = &Require<engine::Text>(built, "Panel/txtName");
        // Both sounds are looked up while building, so the layer has them ready when it opens.
        layer.openSound = engine::AudioClips::Current().Get("reward_open");
        layer.popSound = engine::AudioClips::Current().Get("reward_show");
        return layer;
    };
    return {"NewWeaponLayer", std::move(build)};
}

}  // namespace WeaponScreens
