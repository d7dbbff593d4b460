/*
 * Builds the two upgrade sheets as widget trees and returns each as a named entry whose callback
 * does the work when it is run. A callback describes the sheet with FlashMask and Line, builds it
 * under the given parent, attaches the screen component, fills that component's pointers by
 * looking parts up by path, and last of all stores the screen in the router. The names given to
 * widgets in Line and Value are the same strings that RowOf and ValueText search for, so a rename
 * has to be made on both sides.
 */
#include "Scenes/OfficeScreens.h"

#include <string>
#include <vector>

#include "Managers/LayerHomeManager.h"
#include "Scenes/ScreenFrames.h"
#include "UI/OfficeLayer.h"
#include "UI/WokerLayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

const engine::Color kLine(0.98f, 0.94f, 0.84f);
const engine::Color kInk(0.2f, 0.16f, 0.12f);
const engine::Color kSoftInk(0.45f, 0.38f, 0.3f);
const engine::Color kFlash(1.f, 0.9f, 0.3f, 0.45f);
const engine::Color kDim(0, 0, 0, 0.35f);
constexpr float kLineWidth = 1000;
// One x per value slot, so a line takes at most two label terms; a third would read past the
// array. With 260 wide values centred here, the slots span -310 to -50 and -40 to 220, which fits
// between the level text ending at -310 and the button starting at 240.
constexpr float kValueX[] = {-180, 90};

// A value of a line: its name over it and the value itself.
ui::Widget Value(const std::string& name, const std::string& labelTerm, float x) {
    return ui::Panel(name).Size(260, 130).At(x, 0).Children({
        ui::Text("lbl", {}, 30).Size(260, 50).At(0, 35).Color(kSoftInk).BestFit(18, 30).Term(labelTerm),
        ui::Text("txt", "", 46).Size(260, 70).At(0, -25).Color(kInk),
    });
}

// A line at height y: the level, up to two values, and the button with its face, the cost on it
// and the flash over it.
ui::Widget Line(const std::string& name, float y, float height, std::vector<std::string> labelTerms) {
    std::vector<ui::Widget> children{
        ui::Text("txtLevel", "", 44).Size(180, 80).At(-400, 0).Color(kInk),
    };
    for (std::size_t i = 0; i < labelTerms.size(); ++i)
        children.push_back(Value("Value" + std::to_string(i), labelTerms[i], kValueX[i]));
    // The button itself is transparent and takes the presses, while its look is the Face child.
    // The gray effect sits on Face too, which is why RowOf looks for it at btn/Face and not at
    // btn.
    children.push_back(ui::Button("btn").Color(engine::Color(0, 0, 0, 0)).Size(250, 130).At(365, 0).Children({
        ui::Image("Face", "btn_green").Size(250, 130).Gray(0).Raycast(false).Children({
            ui::Image("icon", "icon_pence").Size(56, 56).At(-80, 0).Raycast(false),
            ui::Text("txtCost", "", 44).Size(160, 70).At(30, 0).Color(kInk).Raycast(false),
        }),
    }));
    // Added last to lie over the button, and 30 larger each way, so it shows 15 beyond every edge.
    // Raycasts are off so that a flash does not swallow the press meant for the button.
    children.push_back(ui::Image("Lightning").Color(kFlash).Size(280, 160).At(365, 0).Raycast(false).Active(false));
    return ui::Image(name).Color(kLine).Size(kLineWidth, height).At(0, y).Children(std::move(children));
}

// The dim over the sheet that makes a flashed button stand out; under the lines' flashes.
ui::Widget FlashMask() { return ui::Image("LightningMask").Anchor(ui::Stretch).Size(0, 0).Color(kDim).Raycast(false).Active(false); }

UpgradeRow RowOf(const ui::Built& built, const std::string& line) {
    UpgradeRow row;
    row.txtLevel = &Require<engine::Text>(built, line + "/txtLevel");
    row.btn = &Require<engine::Button>(built, line + "/btn");
    row.oldBtn = &Require<engine::GrayEffect>(built, line + "/btn/Face");
    row.cost = &Require<engine::Text>(built, line + "/btn/Face/txtCost");
    return row;
}

// The index is the term's position in the list given to Line: line "Mask/Panel/Line1" and value 1
// give "Mask/Panel/Line1/Value1/txt". Ask only for a value the line was given a term for.
engine::Text* ValueText(const ui::Built& built, const std::string& line, int value) {
    return &Require<engine::Text>(built, line + "/Value" + std::to_string(value) + "/txt");
}

}  // namespace

HomeScreenEntry WokerLayerScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Sheet, "WokerLayer", "WorkerHut",
                                {FlashMask(), Line("Line0", 120, 230, {"PulperSpeed", "PulperCap"}),
                                 Line("Line1", -145, 230, {"ProcessorSpeed", "ProcessorCap"})})
                .Build(&parent);
        auto& screen = ScreenFrames::Wire<WokerLayer>(ScreenFrame::Sheet, built);
        // Every index below kRows needs a line of that number in the tree above, so the constant
        // and the Line calls change together.
        for (std::size_t i = 0; i < WokerLayer::kRows; ++i) {
            const std::string line = "Mask/Panel/Line" + std::to_string(i);
            screen.rows[i] = RowOf(built, line);
            screen.txtSpeeds[i] = ValueText(built, line, 0);
            screen.txtCapacitys[i] = ValueText(built, line, 1);
        }
        screen.lightning = &Require(built, "Mask/Panel/Line0/Lightning");
        screen.lightningMask = &Require(built, "Mask/Panel/LightningMask");
        router.wokerLayer = &screen;
        return screen;
    };
    return {"WokerLayer", std::move(build)};
}

HomeScreenEntry OfficeLayerScreen() {
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        // The mask comes first so that the lines and their flashes lie over it. Lines are 180 tall
        // and 190 apart, which leaves a gap of 10.
        const ui::Built built =
            ScreenFrames::Frame(ScreenFrame::Sheet, "OfficeLayer", "GatherHut",
                                {FlashMask(), Line("Line0", 145, 180, {"HeroGatheringSpd", "Income"}),
                                 Line("Line1", -45, 180, {"GathererSpeed", "GathererCap"}),
                                 Line("Line2", -235, 180, {"WaitTime"})})
                .Build(&parent);
        auto& screen = ScreenFrames::Wire<OfficeLayer>(ScreenFrame::Sheet, built);
        for (std::size_t i = 0; i < OfficeLayer::kLines; ++i) screen.rows[i] = RowOf(built, "Mask/Panel/Line" + std::to_string(i));
        screen.txtMineSpeed = ValueText(built, "Mask/Panel/Line0", 0);
        screen.txtEarn = ValueText(built, "Mask/Panel/Line0", 1);
        screen.txtWorkerSpeed = ValueText(built, "Mask/Panel/Line1", 0);
        screen.txtCapacity = ValueText(built, "Mask/Panel/Line1", 1);
        screen.txtSlimeCd = ValueText(built, "Mask/Panel/Line2", 0);
        // Kept in line order, so entry 0 is the flash of Line0. Line2 has a flash widget as well,
        // but it is not handed to the screen.
        screen.lightnings = {&Require(built, "Mask/Panel/Line0/Lightning"), &Require(built, "Mask/Panel/Line1/Lightning")};
        screen.lightningMask = &Require(built, "Mask/Panel/LightningMask");
        router.officeLayer = &screen;
        return screen;
    };
    return {"OfficeLayer", std::move(build)};
}
