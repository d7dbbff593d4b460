/*
 * Lays out the task cell, the HUD's task panel with its ground arrow, and the task list screen,
 * and connects each to the component that runs it. The work has two halves every time: a widget
 * tree is built first, then the finished parts are looked up by their path of names and stored in
 * the component's fields. A widget's name is therefore part of the wiring, and a renamed or moved
 * widget needs its path changed too. The HUD panel is built at once when BuildTaskPanel is called,
 * while the list screen is only described by an entry whose function builds it later. The cell is
 * a shared template that the list screen points to.
 */
#include "Scenes/TaskScreens.h"

#include "Managers/LayerHomeManager.h"
#include "Scenes/ScreenFrames.h"
#include "Scenes/StationParts.h"
#include "UI/BannerTask.h"
#include "UI/GuideArrow.h"
#include "UI/ItemTask.h"
#include "UI/TaskLayer.h"
#include "UI/TaskPanel.h"
#include "UI/UIHomeManager.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

const engine::Color kBannerColor = engine::Color(0, 0, 0, 0.55f);
// Used for the claim mark in a cell and for the claim button of the banner, so both change
// together.
const engine::Color kClaimColor = engine::Color::FromRGBA32(0x4C, 0xB0, 0x4C);
const engine::Color kGoColor = engine::Color::FromRGBA32(0x3C, 0x78, 0xB4);
const engine::Color kFillColor = engine::Color::FromRGBA32(0xF2, 0xC2, 0x3A);
const engine::Vector2 kArrowSize(1.f, 1.4f);  // metres across and along
const engine::Color kSlotColor = engine::Color(0, 0, 0, 0.35f);
const engine::Color kCellColor = engine::Color::FromRGBA32(0x2A, 0x3A, 0x55);

// Reward pictures by reward type 1-12: pence, diamonds, honor, partner box, copper, smith
// tickets, partner card, ad card, basic box, cloth bag, engine bag, leaf.
std::vector<std::string> RewardIcons() {
    // The list counts from 0 and the reward types from 1, so type 1 sits at index 0 and type 12 at
    // index 11. Keep the order when adding a picture.
    return {"Item/icon_pence", "Item/icon_diamond", "Item/icon_honor", "Item/box_partner",
            "Item/icon_copper", "Item/icon_smith", "Item/card_partner", "Item/icon_adcard",
            "Item/box_basic", "Item/bag_cloth", "Item/bag_engine", "Item/icon_leaf"};
}

// Holds "Task/frame_1" to "Task/frame_12", in the same order and number as RewardIcons, so one
// index fits both lists.
std::vector<std::string> RewardFrames() {
    std::vector<std::string> frames;
    for (int i = 1; i <= 12; ++i) frames.push_back("Task/frame_" + std::to_string(i));
    return frames;
}

// The first picture is partner 2, so a partner's index is its id less 2: id 2 is at 0 and id 38 at
// 36, 37 pictures in all.
std::vector<std::string> PartnerIcons() {
    std::vector<std::string> icons;
    for (int id = 2; id <= 38; ++id) icons.push_back("Item/partner_" + std::to_string(id));
    return icons;
}

// The name given goes to the fill, and the slot behind it gets "Bg" added. Bar("guide", ...) is
// thus found as "guideBg" with "guide" and "txtNum" inside it. The fill starts at 0 and grows
// horizontally over the whole slot.
ui::Widget Bar(const std::string& name, float x, float y, float width) {
    return ui::Image(name + "Bg").Anchor(ui::TopLeft).At(x, y).Size(width, 34).Color(kSlotColor).Children({
        ui::Image(name).Anchor(ui::Stretch).Size(0, 0).Color(kFillColor).Fill(engine::Image::FillMethod::Horizontal, 0).Raycast(false),
        ui::Text("txtNum", "0/0", 26).Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Raycast(false),
    });
}

// Fills an empty root with one cell. The whole cell is a single button: its child pictures and
// texts take no raycasts, so a tap on "Claim" or "Go" lands on the cell. Those two marks share one
// spot, and the cell starts with "Go" shown and "Claim" hidden. The partner picture likewise
// shares the place of the plain icon and starts hidden.
void BuildCell(engine::GameObject& root) {
    const ui::Built built = ui::Button("Cell").Anchor(ui::Center).Size(320, 460).Color(kCellColor).Children({
        ui::Text("txtName", "", 30).Anchor(ui::Top).At(0, -20).Size(290, 120).Color(engine::Color::white()).Raycast(false),
        ui::Image("icon").Anchor(ui::Center).At(0, 40).Size(110, 110).Raycast(false),
        ui::Panel("partnerNode").Anchor(ui::Center).At(0, 40).Size(110, 110).Active(false).Children({
            ui::Image("iconPartner").Anchor(ui::Stretch).Size(0, 0).Raycast(false),
        }),
        ui::Text("txtReward", "", 30).Anchor(ui::Center).At(0, -40).Size(200, 40).Color(engine::Color::white()).Raycast(false),
        ui::Image("progressBg").Anchor(ui::Bottom).At(0, 130).Size(270, 34).Color(kSlotColor).Raycast(false).Children({
            ui::Image("progress").Anchor(ui::Stretch).Size(0, 0).Color(kFillColor).Fill(engine::Image::FillMethod::Horizontal, 0).Raycast(false),
            ui::Text("txtNum", "0/0", 26).Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Raycast(false),
        }),
        ui::Image("btnReceive").Anchor(ui::Bottom).At(0, 50).Size(220, 70).Color(kClaimColor).Raycast(false).Active(false).Children({
            ui::Text("txt", {}, 30).Term("Claim").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Raycast(false),
        }),
        ui::Image("btnNavigate").Anchor(ui::Bottom).At(0, 50).Size(220, 70).Color(kGoColor).Raycast(false).Children({
            ui::Text("txt", {}, 30).Term("Go").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Raycast(false),
        }),
    }).Build(&root);
    // The root gets the same 320 by 460 as the button inside it, so change both sizes together.
    root.AddComponent<engine::RectTransform>()->set_sizeDelta({320, 460});
    auto* cell = root.AddComponent<ItemTask>();
    cell->btn = &Require<engine::Button>(built, "Cell");
    cell->txtName = &Require<engine::Text>(built, "txtName");
    cell->icon = &Require<engine::Image>(built, "icon");
    cell->partnerNode = &Require(built, "partnerNode");
    cell->iconPartner = &Require<engine::Image>(built, "partnerNode/iconPartner");
    cell->txtReward = &Require<engine::Text>(built, "txtReward");
    cell->progress = &Require<engine::Image>(built, "progressBg/progress");
    cell->txtNum = &Require<engine::Text>(built, "progressBg/txtNum");
    // Claim and Go are kept as plain objects, since they are pictures to show or hide and the
    // click belongs to cell->btn.
    cell->btnReceive = &Require(built, "btnReceive");
    cell->btnNavigate = &Require(built, "btnNavigate");
    cell->iconSprite = RewardIcons();
    cell->partnerSprite = PartnerIcons();
    // The clip is looked up while the cell is being built, so the current AudioClips must already
    // offer "task_complete" at that time.
    cell->completeSound = engine::AudioClips::Current().Get("task_complete");
}

}  // namespace

namespace TaskScreens {

// The static is made at the first call and lives until the program ends. TaskLayerScreen stores
// its address in the layer, so it must not become a local or a temporary.
const engine::Prefab& ItemTaskTemplate() {
    static const engine::Prefab prefab("ItemTask", BuildCell);
    return prefab;
}

// Puts two faces into one 600 by 150 rectangle, guidePanel and banner, both hidden at first. The
// panel hangs from the top left corner of the HUD, 130 to the right and 250 down. The arrow is
// created without a parent, as it belongs to the world and not to the canvas. Both results are
// stored in the HUD.
void BuildTaskPanel(UIHomeManager& hud) {
    const ui::Built built = ui::Panel("TaskPanel").Anchor(ui::TopLeft).Pivot(0, 1).At(130, -250).Size(600, 150).Children({
        ui::Image("guidePanel").Anchor(ui::Stretch).Size(0, 0).Color(kBannerColor).Raycast(false).Active(false).Children({
            ui::Text("txtGuide", "", 32).Anchor(ui::TopLeft).Pivot(0, 1).At(30, -12).Size(540, 60)
                .Color(engine::Color::white()).Align(engine::TextAnchor::MiddleLeft).Raycast(false),
            Bar("guide", 30, -95, 540),
        }),
        ui::Button("banner").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color(0, 0, 0, 0)).Active(false).Children({
            ui::Image("bg").Anchor(ui::Stretch).Size(0, 0).Color(kBannerColor).Raycast(false),
            ui::Image("box").Anchor(ui::Left).At(75, 0).Size(120, 120).Color(kSlotColor).Raycast(false).Children({
                ui::Image("icon").Anchor(ui::Stretch).Insets(12, 12, 12, 12).Raycast(false),
            }),
            // Shrinks only a quest text too long for the line, as some languages' are.
            ui::Text("txtName", "", 32).Anchor(ui::TopLeft).Pivot(0, 1).At(150, -12).Size(BannerTask::kTextWide, 60)
                .Color(engine::Color::white()).Align(engine::TextAnchor::MiddleLeft).BestFit(18, 32).Raycast(false),
            Bar("progress", 150, -95, BannerTask::kStripWide),
            ui::Button("btnReward").Anchor(ui::Stretch).Size(0, 0).Color(kClaimColor).Active(false).Children({
                ui::Text("txt", {}, 40).Term("Claim").Anchor(ui::Stretch).Size(0, 0)
                    .Color(engine::Color::white()).Raycast(false),
            }),
            ui::Button("btnNode").Anchor(ui::Right).At(-55, 0).Size(100, 120).Color(kGoColor).Active(false).Children({
                ui::Text("txt", "...", 40).Anchor(ui::Stretch).Size(0, 0).Color(engine::Color::white()).Raycast(false),
            }),
            ScreenFrames::RedMark("markRed"),
        }),
    }).Build(hud.gameObject());

    // The component goes on the finished tree, so that every part it points to exists before its
    // fields are filled.
    auto* panel = built.root()->AddComponent<TaskPanel>();
    panel->guidePanel = &Require(built, "guidePanel");
    panel->txtGuide = &Require<engine::Text>(built, "guidePanel/txtGuide");
    // Bar added the "Bg" level, so the fill is found one step below "guideBg" and not directly
    // under guidePanel.
    panel->guideProgress = &Require<engine::Image>(built, "guidePanel/guideBg/guide");
    panel->txtGuideNum = &Require<engine::Text>(built, "guidePanel/guideBg/txtNum");
    engine::GameObject& bannerObject = Require(built, "banner");
    auto* banner = bannerObject.AddComponent<BannerTask>();
    // The builder already put a Button on this object, so it is fetched here and not added a
    // second time.
    banner->btnBody = bannerObject.GetComponent<engine::Button>();
    banner->bg = &Require(built, "banner/bg");
    banner->box = &Require<engine::Image>(built, "banner/box");
    banner->icon = &Require<engine::Image>(built, "banner/box/icon");
    banner->txtName = &Require<engine::Text>(built, "banner/txtName");
    // The strip is the slot's rectangle, not the fill's. Fill and number are stretched over the
    // slot, so they follow when it is resized.
    banner->strip = Require(built, "banner/progressBg").GetComponent<engine::RectTransform>();
    banner->progress = &Require<engine::Image>(built, "banner/progressBg/progress");
    banner->txtNum = &Require<engine::Text>(built, "banner/progressBg/txtNum");
    banner->btnReward = &Require<engine::Button>(built, "banner/btnReward");
    banner->btnNode = &Require(built, "banner/btnNode");
    banner->markRed = &Require(built, "banner/markRed");
    banner->iconSprite = RewardIcons();
    // Runs parallel to iconSprite above: entry 0 of both belongs to reward type 1.
    banner->bgSprite = RewardFrames();
    banner->completeSound = engine::AudioClips::Current().Get("task_complete");
    panel->banner = banner;
    hud.taskPanel = panel;

    // The arrow's picture lies flat on the ground, its tip along the arrow's facing.
    engine::GameObject* arrow = engine::GameObject::Create("GuideArrow");
    engine::GameObject* picture = station_parts::Child("Sprite", arrow);
    // A quarter turn about x takes the picture's up side, (0, 1, 0), to (0, 0, 1), the forward
    // direction of its parent. The turn sits on the child, so the arrow object itself can be
    // turned freely while the picture stays flat.
    picture->transform()->set_localRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite->form = engine::SpriteForm::Arrow;
    sprite->size = kArrowSize;
    hud.guideArrow = arrow->AddComponent<GuideArrow>();
    // Switched off last, once picture and component are attached and the HUD holds its pointer.
    arrow->SetActive(false);
}

// Returns the screen's name with the function that builds it. Nothing is created here; layer,
// wiring and the router's taskLayer pointer come into being when that function is run with a
// parent and the router.
HomeScreenEntry TaskLayerScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Sheet, "TaskLayer", "Tasks", {
            ui::Panel("Cells").Anchor(ui::Bottom).At(0, 0).Size(0, 0),
        }).Build(&parent);
        // Wire gets the same frame kind, Sheet, that Frame was built with.
        auto& layer = ScreenFrames::Wire<TaskLayer>(ScreenFrame::Sheet, built);
        // Frame places the content under "Mask/Panel", hence the longer path. Cells is built
        // empty, and the layer receives it together with the template for its entries.
        layer.content = Require(built, "Mask/Panel/Cells").transform();
        layer.itemPrefab = &ItemTaskTemplate();
        router.taskLayer = &layer;
        return layer;
    };
    return {"TaskLayer", std::move(build)};
}

}  // namespace TaskScreens
