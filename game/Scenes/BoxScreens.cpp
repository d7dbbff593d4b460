/*
 * Lays out the box opening screen and the reward cell it deals out. BoxLayerScreen only returns a
 * name and a build function. When that function runs, it makes the widget tree under the given
 * parent, looks its parts up by path to fill the fields of BoxLayer, and stores the layer in the
 * router. The cell is a separate prefab, filled by BuildCell, that the layer receives as a
 * pointer. Widget names and nesting therefore have to match the paths given to Require.
 */
#include "Scenes/BoxScreens.h"

#include <string>

#include "Managers/LayerHomeManager.h"
#include "Scenes/ItemPropPrefab.h"
#include "Scenes/ScreenFrames.h"
#include "UI/BoxLayer.h"
#include "UI/ItemBox.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

const engine::Color kBackColor = engine::Color::FromRGBA32(0x1E, 0x24, 0x3A);
const engine::Color kOkColor = engine::Color::FromRGBA32(0x4C, 0xB0, 0x4C);
const engine::Color kRebuyColor = engine::Color::FromRGBA32(0x3C, 0x78, 0xB4);
const engine::Color kGreyColor = engine::Color::FromRGBA32(0x80, 0x80, 0x80);
constexpr float kCellWidth = 240;
constexpr float kCellHeight = 290;
constexpr float kOkY = 220;  // above the bottom edge
// The button is 240 wide, so an offset of 300 keeps all of it past the edge whichever side its
// pivot is on.
constexpr float kSkipRestX = 300;  // off the right edge until the opening slides it in

// The last argument is a number of pictures, not the last index: prefix "Item/partner_" with 2 and
// 37 gives partner_2 up to partner_38. A count of zero gives an empty list.
PictureList Numbered(const std::string& prefix, int first, int count) {
    PictureList pictures;
    for (int i = first; i < first + count; ++i) pictures.push_back(prefix + std::to_string(i));
    return pictures;
}

// Starts hidden, so the layer decides which of the bottom buttons to show. At 360 wide, the
// buttons at -200 and 200 leave a gap of 40 between them, while one at 0 would overlap both by
// 160, so the middle button is meant to stand alone.
ui::Widget BottomButton(const std::string& name, float x, engine::Color color, std::vector<ui::Widget> children) {
    return ui::Button(name).Anchor(ui::Bottom).At(x, kOkY).Size(360, 130).Color(color).Active(false).Children(std::move(children));
}

// A new cell shows the resource picture and keeps the figure picture hidden; both sit at the same
// spot, so one should be switched off when the other is shown.
void BuildCell(engine::GameObject& root) {
    const ui::Built built = ui::Image("bg", "Box/cell_bg_1").Anchor(ui::Center).Size(kCellWidth, kCellHeight).Children({
        ui::Image("imgFigure").Anchor(ui::Center).At(0, 20).Size(190, 190).Raycast(false).Active(false),
        ui::Image("imgRes").Anchor(ui::Center).At(0, 20).Size(150, 150).Raycast(false),
        ui::Text("txtCount", "", 40).Anchor(ui::BottomStretch).At(0, 10).Size(-20, 56)
            .Color(engine::Color::white()).Outline(engine::Color::black()).Raycast(false),
    }).Build(&root);
    // The root has the size of its background, so code that spaces cells by the root's rect gets
    // the visible size.
    root.AddComponent<engine::RectTransform>()->set_sizeDelta({kCellWidth, kCellHeight});
    auto* cell = root.AddComponent<ItemBox>();
    cell->bg = &Require<engine::Image>(built, "bg");
    cell->imgFigure = &Require<engine::Image>(built, "bg/imgFigure");
    cell->imgRes = &Require<engine::Image>(built, "bg/imgRes");
    cell->txtCount = &Require<engine::Text>(built, "bg/txtCount");
    // List positions count from the first picture, not from the number in its name:
    // spriteFigure[0] is partner_2 and spriteWeapon[0] is icon_1, while spriteBg[1] is cell_bg_1,
    // the background the cell is built with.
    cell->spriteBg = Numbered("Box/cell_bg_", 0, 4);
    cell->spriteFigure = Numbered("Item/partner_", 2, 37);
    cell->spriteWeapon = Numbered("Weapon/icon_", 1, 50);
    cell->spritePence = "Item/icon_pence";
    cell->spriteCopper = "Item/icon_copper";
    cell->spriteDiamond = "Item/icon_diamond";
}

}  // namespace

namespace BoxScreens {

// The prefab is made on the first call and lives until the program ends, so the layer can keep a
// plain pointer to it.
const engine::Prefab& ItemBoxTemplate() {
    static const engine::Prefab prefab("ItemBox", BuildCell);
    return prefab;
}

HomeScreenEntry BoxLayerScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Full, "BoxLayer", "Box", {
            ui::Panel("boxNode").Anchor(ui::Center).At(0, 60).Size(520, 520).Children({
                ui::Image("imgBox").Anchor(ui::Center).Size(420, 360).Raycast(false).Children({
                    ui::Image("coverLeft").Anchor(ui::TopLeft).Pivot(0, 1).Size(210, 120).Raycast(false),
                    ui::Image("coverRight").Anchor(ui::TopRight).Pivot(1, 1).Size(210, 120).Raycast(false),
                }),
            }),
            ui::Panel("cardNode").Anchor(ui::Center).At(0, 100).Size(0, 0),
            ui::Button("btnSkip").Anchor(ui::BottomRight).At(kSkipRestX, 80).Size(240, 100).Color(kGreyColor).Children({
                ui::Text("txt", {}, 40).Term("ForgeSkip").Anchor(ui::Stretch).Size(0, 0)
                    .Color(engine::Color::white()).Raycast(false),
            }),
            BottomButton("btnOk", 0, kOkColor, {
                ui::Text("txt", {}, 48).Term("Continue").Anchor(ui::Stretch).Size(0, 0)
                    .Color(engine::Color::white()).Raycast(false),
            }),
            BottomButton("btnRebuy", 200, kRebuyColor, {
                ui::Text("txtBtn", {}, 40).Anchor(ui::TopStretch).At(0, -10).Size(-20, 60)
                    .Color(engine::Color::white()).Raycast(false),
                ui::Image("icon", "Item/icon_diamond").Anchor(ui::Bottom).At(-50, 12).Size(50, 50).Raycast(false),
                ui::Text("txtCost", "0", 40).Anchor(ui::Bottom).At(30, 10).Size(140, 56)
                    .Color(engine::Color::white()).Raycast(false),
            }),
            BottomButton("btnBack", -200, kGreyColor, {
                ui::Text("txt", {}, 48).Term("Continue").Anchor(ui::Stretch).Size(0, 0)
                    .Color(engine::Color::white()).Raycast(false),
            }),
        }).Build(&parent);
        // Wiring needs the finished tree, and the lines below adjust what the shared frame made:
        // its panel turns dark, so its title has to turn white to stay readable.
        auto& layer = ScreenFrames::Wire<BoxLayer>(ScreenFrame::Full, built);
        layer.motion = ScreenMotionKind::None;
        Require<engine::Image>(built, "Mask/Panel").color = kBackColor;
        Require<engine::Text>(built, "Mask/Panel/Title").color = engine::Color::white();
        // The back button beside buy-again is the screen's close; the frame's corner close never shows.
        Require(built, "Mask/Panel/btnClose").SetActive(false);
        layer.btnBack = &Require<engine::Button>(built, "Mask/Panel/btnBack");
        // Both fields hold one button, so a listener added through either is heard on the same
        // click. That button starts hidden, which leaves the screen without a visible close until
        // it is switched on.
        layer.btnClose = layer.btnBack;
        layer.titleNode = Require(built, "Mask/Panel/Title").transform();
        layer.btnSkip = &Require<engine::Button>(built, "Mask/Panel/btnSkip");
        layer.btnOk = &Require<engine::Button>(built, "Mask/Panel/btnOk");
        layer.btnRebuy = &Require<engine::Button>(built, "Mask/Panel/btnRebuy");
        layer.txtBtn = &Require<engine::Text>(built, "Mask/Panel/btnRebuy/txtBtn");
        layer.txtCost = &Require<engine::Text>(built, "Mask/Panel/btnRebuy/txtCost");
        layer.boxNode = &Require(built, "Mask/Panel/boxNode");
        // The order counts: the box first, then its left and right cover. The covers are children
        // of the box, each 210 wide or half of its 420, so they move and scale with it.
        layer.imgBoxes = {&Require<engine::Image>(built, "Mask/Panel/boxNode/imgBox"),
                          &Require<engine::Image>(built, "Mask/Panel/boxNode/imgBox/coverLeft"),
                          &Require<engine::Image>(built, "Mask/Panel/boxNode/imgBox/coverRight")};
        // Boxes and covers are parallel lists of seven, numbered 0 to 6; a box and its cover share
        // an index, so extend both together.
        layer.spriteBox = Numbered("Box/box_", 0, 7);
        layer.spriteCover = Numbered("Box/cover_", 0, 7);
        layer.spriteBg = Numbered("Box/bag_", 0, 3);
        layer.spriteNothing = "Box/cover_none";
        // This node has no size and serves as a point for placing cards around.
        layer.cardNode = Require(built, "Mask/Panel/cardNode").transform();
        layer.itemBoxPrefab = &ItemBoxTemplate();
        layer.itemPropPrefab = &ItemPropPrefab::Template();
        // Clips are fetched when the screen is built, not when the entry is made, so the current
        // AudioClips must be in place by then.
        layer.boxClip = engine::AudioClips::Current().Get("chest_open");
        layer.openClip = engine::AudioClips::Current().Get("forge_card");
        // Stored last, so whoever reaches the layer through the router finds its fields filled.
        router.boxLayer = &layer;
        return layer;
    };
    return {"BoxLayer", std::move(build)};
}

}  // namespace BoxScreens
