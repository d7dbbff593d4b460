/*
 * Describes the four screens around levelling up and travelling: the star and level popups, the
 * island map and the two pages that greet a new island. Each public function returns a name with a
 * build function, and running that function creates the widgets in a frame, wires them into the
 * layer and registers the layer with the router. The parts are found again by their path of names,
 * so layout and wiring have to be changed together. The two popups share one layout and one wiring
 * helper. The map is put together from a panel template placed three times, and one of those
 * panels gets extra parts for leaving.
 */
#include "Scenes/TravelScreens.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Managers/LayerHomeManager.h"
#include "Scenes/ScreenFrames.h"
#include "UI/ChapterLayer.h"
#include "UI/ClaimButton.h"
#include "UI/ItemUnlock.h"
#include "UI/LevelStarUpLayer.h"
#include "UI/LevelUpLayer.h"
#include "UI/NewChapterLayer.h"
#include "UI/NewUnlockLayer.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

const engine::Color kCard(0.98f, 0.94f, 0.84f);
const engine::Color kInk(0.2f, 0.16f, 0.12f);
const engine::Color kRibbon = engine::Color::FromRGBA32(0xE0, 0x3A, 0x3A);
const engine::Color kPanelShade(1, 1, 1, 0.85f);
// The new island's screens stand on a night sky, under which the island's colours read.
const engine::Color kWelcomeSky = engine::Color::FromRGBA32(0x1E, 0x2A, 0x4A);
// Picture counts for Numbered. Machines run from 1 to 14, partners from 0 to 38 and weapons from 1
// to 50, so a new picture needs its count raised here.
constexpr int kMachineSprites = 14;
constexpr int kPartnerSprites = 39;
constexpr int kWeaponSprites = 50;

// "prefix0".."prefix{n-1}", or from 1 when `fromOne`.
std::vector<std::string> Numbered(const std::string& prefix, int n, bool fromOne = false) {
    // Numbered("partner_", 39) gives partner_0 to partner_38, where index and number agree.
    // Numbered("icon_machine_", 14, true) gives icon_machine_1 to icon_machine_14, where the
    // number is the index plus 1. A count of 0 gives an empty list.
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(prefix + std::to_string(fromOne ? i + 1 : i));
    return names;
}

// The same pictures, by (island - 1) mod 4, as the loading scene shows.
std::array<std::string, 4> IslandPictures() { return {"island_0", "island_1", "island_2", "island_3"}; }

// The number is a child of the icon, so its offset counts from there: -110 + 170 puts it at 60
// from the card's middle. It starts as "0" and is reached as "<name>/txt".
ui::Widget Row(const std::string& name, const std::string& icon, float y) {
    return ui::Image(name, icon).Size(80, 80).At(-110, y).Children({
        ui::Text("txt", "0", 48).Size(240, 80).At(170, 0).Color(kInk),
    });
}

// The level badge, the two cards, the claim row and the no-ads badge the level-up popups share.
std::vector<ui::Widget> LevelUpContent(const std::string& badge, std::vector<ui::Widget> freeCard,
                                       std::vector<ui::Widget> adCard) {
    // Lays out two columns: the free card stands above the free button at x -210, the ad card
    // above the ad button at 210. The callers choose only the badge picture and what lies on the
    // cards. The names given here are the ones WireLevelUp looks for, and both "NoAds" texts are
    // built on the same spot.
    return {
        ui::Image("Badge", badge).Size(220, 220).At(0, 330).Children({
            ui::Text("txtLevel", "1", 80).Size(220, 120).Color(engine::Color::white()),
        }),
        ui::Image("Card0", "card_reward").Size(380, 420).At(-210, -20).Color(kCard).Children(std::move(freeCard)),
        ui::Image("Card1", "card_reward_ad").Size(380, 420).At(210, -20).Color(kCard).Children(std::move(adCard)),
        ui::Panel("Tip").Size(900, 140).At(0, -330).Children({
            ui::Button("btnFree", "btn_green").Size(360, 120).At(-210, 0).Label({}).Term("Free"),
            ui::Button("btnAd", "btn_yellow").Size(360, 120).At(210, 0).Children({
                ui::Image("iconAd", "icon_ad").Size(70, 70).At(-120, 0),
                ui::Text("txtAdCard", "", 36).Size(120, 50).At(120, 40).Color(kInk),
            }).Label({}).Term("Claim"),
        }),
        ui::Button("btnVip", "btn_vip").Size(300, 90).At(0, -460).Children({
            ui::Text("vip", {}, 36).Term("NoAds").Size(300, 90).Color(kInk),
            ui::Text("noVip", {}, 36).Term("NoAds").Size(300, 90).Color(engine::Color::white()),
        }),
    };
}

// Wires what LevelUpContent built into either popup.
template <class Layer>
void WireLevelUp(Layer& screen, const ui::Built& built) {
    // A template, because it fills fields of the same names in two different layer classes. It
    // needs cards, tip, the three buttons, the two vip nodes and openSound in whichever class it
    // is given. Fields that only one popup has are wired by that popup's own build function.
    for (std::size_t i = 0; i < 2; ++i) screen.cards[i] = Require(built, "Mask/Panel/Card" + std::to_string(i)).transform();
    screen.tip = Require(built, "Mask/Panel/Tip").transform();
    screen.btnFree = &Require<engine::Button>(built, "Mask/Panel/Tip/btnFree");
    engine::GameObject& ad = Require(built, "Mask/Panel/Tip/btnAd");
    // The builder made a plain button, so ClaimButton is added on top of it and given the button's
    // icon and ad card text.
    auto* claim = ad.AddComponent<ClaimButton>();
    claim->icon = &Require<engine::Image>(built, "Mask/Panel/Tip/btnAd/iconAd");
    claim->txtCard = &Require<engine::Text>(built, "Mask/Panel/Tip/btnAd/txtAdCard");
    // States 2 and 3 show the same picture, so the list keeps four entries for three pictures.
    claim->stateIcons = {"icon_ad", "icon_free", "icon_adcard", "icon_adcard"};
    screen.btnAd = claim;
    screen.btnVip = &Require<engine::Button>(built, "Mask/Panel/btnVip");
    screen.vipNode = &Require(built, "Mask/Panel/btnVip/vip");
    screen.noVipNode = &Require(built, "Mask/Panel/btnVip/noVip");
    screen.openSound = engine::AudioClips::Current().Get("level_up");
}

}  // namespace

namespace TravelScreens {

// Both cards carry a Pence row and a Diamond row, in opposite order: pence stands on top on the
// free card, diamonds on the ad card. The rows have equal names, so only the card in the path
// tells them apart.
HomeScreenEntry LevelStarUpScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Popup, "LevelStarUpLayer", "StarUp",
                                LevelUpContent("badge_star", {Row("Pence", "icon_pence", 60), Row("Diamond", "icon_diamond", -60)},
                                               {Row("Diamond", "icon_diamond", 60), Row("Pence", "icon_pence", -60)}))
                .Build(&parent);
        auto& screen = ScreenFrames::Wire<LevelStarUpLayer>(ScreenFrame::Popup, built);
        WireLevelUp(screen, built);
        screen.chapterNode = Require(built, "Mask/Panel/Badge").transform();
        screen.txtPence = &Require<engine::Text>(built, "Mask/Panel/Card0/Pence/txt");
        // The free diamonds are a constant, so their text is written once here. The other three
        // numbers stay at "0" for now, and their texts are handed to the screen.
        Require<engine::Text>(built, "Mask/Panel/Card0/Diamond/txt").set_text(std::to_string(LevelStarUpLayer::kFreeDiamonds));
        screen.txtDiamond = &Require<engine::Text>(built, "Mask/Panel/Card1/Diamond/txt");
        screen.txtPence2 = &Require<engine::Text>(built, "Mask/Panel/Card1/Pence/txt");
        router.levelStarUpLayer = &screen;
        return screen;
    };
    return {"LevelStarUpLayer", std::move(build)};
}

// Shares the star popup's layout but puts a bag on each card. Only the ad card has a number, the
// diamonds under its bag, so txtNum is the single amount text to wire.
HomeScreenEntry LevelUpScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Popup, "LevelUpLayer", "LevelUp",
                                LevelUpContent("badge_adventure", {ui::Image("Bag", "bag_basic").Size(200, 200).At(0, 20)},
                                               {ui::Image("Bag", "bag_premium").Size(200, 200).At(0, 60),
                                                Row("Diamond", "icon_diamond", -120)}))
                .Build(&parent);
        auto& screen = ScreenFrames::Wire<LevelUpLayer>(ScreenFrame::Popup, built);
        WireLevelUp(screen, built);
        // The same Badge object that the star popup keeps as chapterNode.
        screen.stageNode = Require(built, "Mask/Panel/Badge").transform();
        screen.txtNum = &Require<engine::Text>(built, "Mask/Panel/Card1/Diamond/txt");
        router.levelUpLayer = &screen;
        return screen;
    };
    return {"LevelUpLayer", std::move(build)};
}

}  // namespace TravelScreens

namespace {

// Finds a component below a live object by path, for parts that were built straight into a root
// and have no ui::Built to ask. A missing object and a missing component both throw, with the path
// in the message, so a misspelt name shows up while the panel is being built and not later as a
// null pointer.
template <class T>
T& Part(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = root.Find(path);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) throw std::logic_error("island panel: no \"" + std::string(path) + "\"");
    return *component;
}

// The island panel of the map, a template: the map copies the panel of the island the player is
// on for each island visited before.
const engine::Prefab& IslandPanelPrefab() {
    // The prefab is made once and shared, while the recipe inside it fills the root it is given.
    // It expects a bare root: rectangle, canvas group, pictures and ChapterPanel are all added
    // here.
    static const engine::Prefab prefab("IslandPanel", [](engine::GameObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        // Both anchors lie at the top middle of the parent, so a panel's y counts from the strip's
        // top and is negative going down.
        rect->set_anchorMin(engine::Vector2(0.5f, 1));
        rect->set_anchorMax(engine::Vector2(0.5f, 1));
        rect->set_sizeDelta(engine::Vector2(1000, 1100));
        root.AddComponent<engine::CanvasGroup>();
        std::vector<ui::Widget> cells;
        for (int i = 0; i < ChapterPanel::kCells; ++i) {
            // Cells stand 160 apart and are 130 wide, which leaves 30 between them. Cell 0 is at
            // -320 and cell 2 at 0.
            const float x = -320.f + 160.f * static_cast<float>(i);
            // The first kMachineCells cells are for machines, the rest for partners. The loop that
            // adds ChapterItem splits at the same index, and the two must stay in step.
            if (i < ChapterPanel::kMachineCells) {
                cells.push_back(ui::Image("Item" + std::to_string(i), "icon_machine_1").Size(130, 130).At(x, -250));
            } else {
                // A partner cell has two more levels, Frame and Icon, which machine cells lack.
                cells.push_back(ui::Image("Item" + std::to_string(i), "frame_partner").Size(130, 130).At(x, -250).Children({
                    ui::Image("Frame", "").Size(120, 120).Children({ui::Image("Icon", "partner_1").Size(110, 110)}),
                }));
            }
        }
        // Child 0 is the stamp of an island visited before, shown on the copies.
        for (ui::Widget& part : std::vector<ui::Widget>{
                 ui::Image("Visited", "stamp_visited").Size(200, 200).At(-300, 300).Active(false),
                 ui::Image("Line", "line_dots").Size(20, 400).At(0, -700).Color(kPanelShade),
                 ui::Image("image", "island_0").Size(760, 560).At(0, 130),
                 ui::Text("txtName", "", 64).Size(760, 100).At(0, 460).Shadow(engine::Color::black(), {3, -3}),
                 ui::Panel("Cells").Size(900, 200).Children(std::move(cells)),
                 ui::Image("landMark", "icon_landmark").Size(120, 160).At(300, 300).Active(false),
             })
            part.Build(&root);
        // Added after the parts were built, since the lookups below search the finished children
        // of the root.
        auto* panel = root.AddComponent<ChapterPanel>();
        panel->txtName = &Part<engine::Text>(root, "txtName");
        panel->image = &Part<engine::Image>(root, "image");
        panel->sprites = IslandPictures();
        panel->canvasGroup = root.GetComponent<engine::CanvasGroup>();
        panel->line = root.Find("Line");
        panel->landMark = root.Find("landMark");
        for (int i = 0; i < ChapterPanel::kCells; ++i) {
            auto* cell = root.Find("Cells/Item" + std::to_string(i))->AddComponent<ChapterItem>();
            // Machine lists start at picture 1 and partner lists at picture 0, so index 0 means
            // icon_machine_1 in one cell and partner_0 in another.
            cell->sprites = i < ChapterPanel::kMachineCells ? Numbered("icon_machine_", kMachineSprites, true)
                                                             : Numbered("partner_", kPartnerSprites);
            panel->newUnlocks[static_cast<std::size_t>(i)] = cell;
        }
    });
    return prefab;
}

// Creates an object under the strip and fills it from the template. Filling comes first, because
// both the rectangle to move and the ChapterPanel to return are brought by the template. Each
// panel is also told which scroll view it lies in.
ChapterPanel& PlacePanel(engine::GameObject& content, const std::string& name, float y, engine::ScrollRect& scroll) {
    engine::GameObject* object = engine::GameObject::Create(name, &content);
    IslandPanelPrefab().BuildInto(*object);
    object->GetComponent<engine::RectTransform>()->set_anchoredPosition(engine::Vector2(0, y));
    auto* panel = object->GetComponent<ChapterPanel>();
    panel->scroll = &scroll;
    return *panel;
}

// The next island's panel also shows its star level and the leave button.
void AddLeave(ChapterPanel& panel) {
    // Adds to one placed panel what the template leaves out, so the other panels never get these
    // objects, and their txtStar, btn, txtPence and lockNode are not set here. Button and lock
    // share one spot below the picture and both start hidden.
    engine::GameObject& root = *panel.gameObject();
    for (ui::Widget& part : std::vector<ui::Widget>{
             ui::Text("txtStar", "", 48).Size(300, 70).At(-300, 300).Color(engine::Color::white()),
             ui::Button("btn", "btn_green").Size(420, 130).At(0, -420).Gray(0).Active(false).Children({
                 ui::Image("icon", "icon_pence").Size(70, 70).At(-140, 0),
                 ui::Text("txtPence", "0", 48).Size(260, 80).At(40, 0).Color(kInk),
             }),
             ui::Image("lockNode", "icon_lock").Size(110, 130).At(0, -420).Active(false),
         })
        part.Build(&root);
    panel.txtStar = &Part<engine::Text>(root, "txtStar");
    panel.btn = root.Find("btn");
    panel.txtPence = &Part<engine::Text>(root, "btn/txtPence");
    panel.lockNode = root.Find("lockNode");
}

}  // namespace

namespace TravelScreens {

// Builds the map as a strip that scrolls only up and down, with three panels placed on it. The
// steps depend on each other: the content must be found before panels are placed on it, and the
// leave parts must be added before the button is taken from them.
HomeScreenEntry ChapterScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Full, "ChapterLayer", "IslandMap",
                                {ui::ScrollView("scroll").Anchor(ui::Stretch).Insets(0, 0, 0, 260)})
                .Build(&parent);
        auto& screen = ScreenFrames::Wire<ChapterLayer>(ScreenFrame::Full, built);
        auto& scroll = Require<engine::ScrollRect>(built, "Mask/Panel/scroll");
        scroll.horizontal = false;
        screen.scroll = &scroll;
        // Viewport and Content are made by the ScrollView widget itself, which is why they do not
        // appear in the layout above.
        engine::GameObject& content = Require(built, "Mask/Panel/scroll/Viewport/Content");
        screen.content = content.GetComponent<engine::RectTransform>();
        // Panels hang from the strip's top, one pitch apart: teaser, next island, this island.
        const float pitch = ChapterLayer::kPanelPitch;
        // The first panel's middle lies half a pitch below the top margin. With a margin of 100
        // and a pitch of 1200, for instance, the three panels would stand at -700, -1900 and
        // -3100.
        const float top = -ChapterLayer::kPanelsTop - pitch / 2;
        // The field names run one island ahead of what the panels stand for: nextPanel is the
        // teaser, currentPanel the next island and lastPanel the island the player is on.
        screen.nextPanel = &PlacePanel(content, "nextPanel", top, scroll);
        screen.currentPanel = &PlacePanel(content, "currentPanel", top - pitch, scroll);
        AddLeave(*screen.currentPanel);
        screen.lastPanel = &PlacePanel(content, "lastPanel", top - 2 * pitch, scroll);
        // Valid only after AddLeave, which sets btn. The button is still hidden here, and just its
        // component is fetched.
        screen.btnLeave = screen.currentPanel->btn->GetComponent<engine::Button>();
        router.chapterLayer = &screen;
        return screen;
    };
    return {"ChapterLayer", std::move(build)};
}

// The page is driven by one tap on btnCut, an invisible button stretched over the whole panel. It
// is the last widget of the content, so it lies over the others and receives the tap. The ribbon's
// line, the slash and the confetti start hidden and are handed to the layer as objects.
HomeScreenEntry NewChapterScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Full, "NewChapterLayer", "NewIsland",
                                {ui::Image("img", "island_0").Size(860, 640).At(0, 260),
                                 ui::Text("txtName", "", 96).Size(900, 140).At(0, 680).Shadow(engine::Color::black(), {4, -4}),
                                 ui::Image("bow", "bow").Size(360, 200).At(0, -200).Children({
                                     ui::Image("line", "").Size(900, 24).Color(kRibbon).Active(false),
                                     ui::Image("slash", "slash").Size(60, 400).Color(engine::Color::white()).Active(false),
                                 }),
                                 ui::Image("jet", "confetti").Size(1000, 800).At(0, 100).Raycast(false).Active(false),
                                 ui::Text("txtTip", {}, 48).Term("TapToCut").Size(800, 80).At(0, -520).Color(engine::Color::white()),
                                 ui::Button("btnCut").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color(0, 0, 0, 0))})
                .Build(&parent);
        auto& screen = ScreenFrames::Wire<NewChapterLayer>(ScreenFrame::Full, built);
        screen.img = &Require<engine::Image>(built, "Mask/Panel/img");
        screen.txtName = &Require<engine::Text>(built, "Mask/Panel/txtName");
        screen.bow = Require(built, "Mask/Panel/bow").transform();
        screen.line = &Require(built, "Mask/Panel/bow/line");
        screen.slash = &Require(built, "Mask/Panel/bow/slash");
        screen.jet = &Require(built, "Mask/Panel/jet");
        screen.txtTip = Require(built, "Mask/Panel/txtTip").transform();
        screen.btnCut = &Require<engine::Button>(built, "Mask/Panel/btnCut");
        screen.sprites = IslandPictures();
        // The panel and its title belong to the frame, so their colours are changed after the
        // build. The title turns white to stay readable on the dark sky.
        Require<engine::Image>(built, "Mask/Panel").color = kWelcomeSky;
        Require<engine::Text>(built, "Mask/Panel/Title").color = engine::Color::white();
        // The layout asks for no canvas group, so the root gets one here for the layer to use.
        screen.canvasGroup = built.root()->AddComponent<engine::CanvasGroup>();
        engine::AudioClips& clips = engine::AudioClips::Current();
        screen.openSound = clips.Get("layer_open");
        screen.openSound2 = clips.Get("name_pop");
        screen.cheer = clips.Get("cheer");
        // The close button comes with the frame. It is switched off, which leaves btnCut as the
        // control of this page.
        Require(built, "Mask/Panel/btnClose").SetActive(false);
        router.newChapterLayer = &screen;
        return screen;
    };
    return {"NewChapterLayer", std::move(build)};
}

// Builds a fixed set of kCells cells, all hidden and all at the middle of Cells, since no position
// is given to them. The layer receives them in items by index. As on the new island page, a clear
// button stretched over the panel takes the taps and the frame's close button is switched off.
HomeScreenEntry NewUnlockScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        std::vector<ui::Widget> cells;
        for (int i = 0; i < NewUnlockLayer::kCells; ++i) {
            // The three icons lie on top of each other at the same place and size, and all reach
            // the ItemUnlock in order, icon0 first.
            cells.push_back(ui::Image("Item" + std::to_string(i), "quality_0").Size(260, 340).Active(false).Children({
                ui::Image("icon0", "").Size(200, 200).At(0, 30),
                ui::Image("icon1", "").Size(200, 200).At(0, 30),
                ui::Image("icon2", "").Size(200, 200).At(0, 30),
                ui::Text("txtName", "", 34).Size(250, 60).At(0, -130).Color(kInk),
                ui::Image("bgType", "").Size(70, 70).At(-90, 130).Children({ui::Image("iconType", "").Size(50, 50)}),
                ui::Image("bgElement", "").Size(70, 70).At(90, 130).Children({ui::Image("iconElement", "").Size(50, 50)}),
            }));
        }
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Full, "NewUnlockLayer", "NewUnlocks",
                                {ui::Image("shine", "shine").Size(8, 8).At(0, 100).Color(engine::Color(1, 1, 1, 0.2f)).Raycast(false),
                                 ui::Text("txtTitle", "", 72).Size(900, 120).At(0, 620).Color(engine::Color::white())
                                     .Shadow(engine::Color::black(), {3, -3}),
                                 ui::Panel("Cells").Size(1000, 900).At(0, 0).Children(std::move(cells)),
                                 ui::Text("txtTip", {}, 44).Term("TapToContinue").Size(800, 80).At(0, -560).Color(engine::Color::white()),
                                 ui::Button("btnNext").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color(0, 0, 0, 0))})
                .Build(&parent);
        auto& screen = ScreenFrames::Wire<NewUnlockLayer>(ScreenFrame::Full, built);
        screen.titleNode = Require(built, "Mask/Panel/txtTitle").transform();
        screen.txtTitle = &Require<engine::Text>(built, "Mask/Panel/txtTitle");
        screen.shine = Require(built, "Mask/Panel/shine").transform();
        screen.txtTip = &Require<engine::Text>(built, "Mask/Panel/txtTip");
        screen.btnNext = &Require<engine::Button>(built, "Mask/Panel/btnNext");
        // Runs over the same kCells as the loop that built the cells, so each path "Item0",
        // "Item1" and so on has its object.
        for (int i = 0; i < NewUnlockLayer::kCells; ++i) {
            const std::string cell = "Mask/Panel/Cells/Item" + std::to_string(i);
            auto* item = Require(built, cell).AddComponent<ItemUnlock>();
            item->bg = &Require<engine::Image>(built, cell);
            for (int k = 0; k < 3; ++k) item->icons[static_cast<std::size_t>(k)] = &Require<engine::Image>(built, cell + "/icon" + std::to_string(k));
            item->txtName = &Require<engine::Text>(built, cell + "/txtName");
            item->bgType = &Require<engine::Image>(built, cell + "/bgType");
            item->iconType = &Require<engine::Image>(built, cell + "/bgType/iconType");
            item->bgElement = &Require<engine::Image>(built, cell + "/bgElement");
            item->iconElement = &Require<engine::Image>(built, cell + "/bgElement/iconElement");
            // Quality pictures are numbered from 0, so quality_0 is at index 0 and quality_4 at
            // index 4.
            item->spriteQuality = Numbered("quality_", 5);
            item->spriteMachines = Numbered("icon_machine_", kMachineSprites, true);
            item->spritePartners = Numbered("partner_", kPartnerSprites);
            item->spriteWeapons = Numbered("weapon_", kWeaponSprites, true);
            item->spriteType = Numbered("tag_", 8, true);
            // Numbered from 0, unlike the backgrounds two lines down, which start at 1: index 0
            // holds element_0 in this list but element_bg_1 in the other.
            item->spriteElement = Numbered("element_", 4);
            // Only four backgrounds stand against eight tag pictures, so an index into spriteType
            // can be too large for this list.
            item->spriteTypeBg = Numbered("tag_bg_", 4, true);
            item->spriteElementBg = Numbered("element_bg_", 4, true);
            screen.items[static_cast<std::size_t>(i)] = item;
        }
        screen.openSound = engine::AudioClips::Current().Get("unlock_page");
        // The same night sky and white title as on the new island page, set after the build
        // because the frame owns both.
        Require<engine::Image>(built, "Mask/Panel").color = kWelcomeSky;
        Require<engine::Text>(built, "Mask/Panel/Title").color = engine::Color::white();
        Require(built, "Mask/Panel/btnClose").SetActive(false);
        router.newUnlockLayer = &screen;
        return screen;
    };
    return {"NewUnlockLayer", std::move(build)};
}

}  // namespace TravelScreens
