/*
 * Lays out the refine machine's screen and connects its widgets to MachineLayer. MachineScreen
 * returns a name with a build function; when that runs, it builds the whole widget tree first and
 * then looks the parts up by path to fill the screen's fields. Paths are needed because the two
 * rows and the two buttons repeat the same child names. Renaming or moving a widget therefore
 * means changing its path in the wiring as well.
 */
#include "Scenes/MachineScreens.h"

#include <string>

#include "Managers/LayerHomeManager.h"
#include "Scenes/PartnerScreens.h"
#include "Scenes/ScreenFrames.h"
#include "UI/MachineBonusTip.h"
#include "UI/MachineLayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

const engine::Color kInk(0.2f, 0.16f, 0.12f);
const engine::Color kTrack(0.78f, 0.72f, 0.62f);
const engine::Color kLevelFill(0.95f, 0.7f, 0.15f);
const engine::Color kSpeedFill(0.3f, 0.65f, 0.95f);
// Translucent, so the track shows through the part that could still be bought.
const engine::Color kPreview(1.f, 1.f, 1.f, 0.6f);
const engine::Color kFace(0.35f, 0.75f, 0.35f);
const engine::Color kAdvanceFace(0.55f, 0.4f, 0.85f);
const engine::Color kHint(1.f, 0.92f, 0.3f, 0.8f);

// Width of the track. Both strips stretch over it, so their fill amounts are fractions of the same
// length.
constexpr float kStripWidth = 560;

// A row of the strip: its label ("Lv 1"), its track, the preview of what the wallet buys under
// the fill, and the star or step mark at its end.
ui::Widget StripRow(const std::string& name, float y, engine::Color fill, const std::string& mark) {
    // Measured from the row's middle, the track covers -220 to 340 and the mark 355 to 425, so a
    // wider strip would run into the mark. In the track, stripMax comes before strip so that the
    // real fill is drawn over the preview. Both start empty, and the mark's star starts at 0.55 of
    // its size.
    return ui::Panel(name).Anchor(ui::Top).At(0, y).Size(900, 70).Children({
        ui::Text("txtLevel", "", 44).Size(200, 70).At(-360, 0).Color(kInk),
        ui::Image("track").Size(kStripWidth, 40).At(60, 0).Color(kTrack).Children({
            ui::Image("stripMax").Anchor(ui::Stretch).Size(0, 0).Color(kPreview)
                .Fill(engine::Image::FillMethod::Horizontal, 0),
            ui::Image("strip").Anchor(ui::Stretch).Size(0, 0).Color(fill).Fill(engine::Image::FillMethod::Horizontal, 0),
        }),
        ui::Image("markUP", mark).Size(70, 70).At(390, 0).Color(fill).Children({
            ui::Image("star", "icon_star").Size(50, 50).Scale(0.55f),
        }),
    });
}

// A purchase button: the face with its icon, its price and the steps a click buys; the speed button also
// carries the step-up face. Its hint sits over it.
ui::Widget UpgradeButton(const std::string& name, float x, const std::string& face, bool advance) {
    // Gathered in a vector because the step-up face is optional. The order is the drawing order:
    // the normal face, the step-up face, then the hint. The faces ignore raycasts so that they do
    // not take the presses meant for the button under them.
    std::vector<ui::Widget> children{
        ui::Image("oldBtn").Anchor(ui::Stretch).Size(0, 0).Color(kFace).Raycast(false).Children({
            ui::Image("icon", face).Anchor(ui::Top).At(0, -40).Size(60, 60),
            ui::Image("iconPence", "icon_pence").Size(50, 50).At(-80, 0),
            ui::Text("cost", "0", 44).Size(180, 60).At(30, 0).Color(engine::Color::white()),
            ui::Text("txtDelta", "+1", 36).Anchor(ui::Bottom).At(0, 30).Size(200, 50).Color(kInk),
        }),
    };
    if (advance) {
        // Covers the same area as oldBtn and starts hidden; showing it is a matter of switching
        // which of the two faces is active.
        children.push_back(ui::Image("btnAdvance").Anchor(ui::Stretch).Size(0, 0).Color(kAdvanceFace).Raycast(false)
                               .Active(false).Children({
                                   ui::Image("icon", "icon_step_up").Size(90, 90),
                               }));
    }
    // Added last so that it stays visible over whichever face is shown.
    children.push_back(ui::Image("lightning", "hint_lightning").Size(80, 80).At(140, 90).Color(kHint).Raycast(false)
                           .Active(false));
    // With a width of 320, centres at -174 and 174 put the buttons at -334 to -14 and 14 to 334, a
    // gap of 28 between them.
    return ui::Button(name).Anchor(ui::Center).At(x, -150).Size(320, 190).Children(std::move(children));
}

}  // namespace

HomeScreenEntry MachineScreen() {
    // Nothing is built when the entry is made. The function captures nothing, so it can be called
    // later with whatever parent and router it is given.
    auto build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built =
            ScreenFrames::Frame(
                ScreenFrame::Sheet, "MachineLayer", "",  // the machine's name, written on opening
                {
                    ui::Panel("Info").Anchor(ui::Top).At(0, -140).Size(900, 60).Children({
                        ui::Image("iconPence", "icon_pence").Size(50, 50).At(-400, 0),
                        ui::Text("txtPence", "0", 44).Size(300, 60).At(-220, 0).Color(kInk),
                        ui::Image("iconSpeed", "icon_clock").Size(50, 50).At(120, 0),
                        ui::Text("txtSpeed", "0", 44).Size(300, 60).At(300, 0).Color(kInk),
                    }),
                    StripRow("Level", -230, kLevelFill, "mark_star"),
                    StripRow("Speed", -320, kSpeedFill, "mark_step"),
                    PartnerScreens::CardPartnerWidget("cardPartner").Anchor(ui::Center).At(-348, -150),
                    UpgradeButton("btnLevel", -174, "icon_level", false),
                    UpgradeButton("btnSpeed", 174, "icon_clock", true),
                    ui::Text("txtTip", "", 36).Anchor(ui::Bottom).At(0, 50).Size(900, 60).Color(kInk).Active(false),
                    ui::Button("machineBonusTip").Anchor(ui::TopLeft).At(0, 80).Size(300, 90).Color(engine::Color(0, 0, 0, 0))
                        .Active(false).Children({
                            ui::Image("bg").Size(300, 90).At(MachineBonusTip::kHiddenX, 0).Children({
                                ui::Image("icon").Size(70, 70).At(-100, 0),
                                ui::Text("txtBonus", "", 40).Size(180, 60).At(40, 0).Color(engine::Color::white()),
                            }),
                        }),
                })
                .Build(&parent);
        // Has to come after the tree is built, since it works on the finished widgets. The fields
        // specific to this screen are filled below.
        auto& screen = ScreenFrames::Wire<MachineLayer>(ScreenFrame::Sheet, built);
        // The frame nests the content given to it under these two objects, so each path below
        // begins with them.
        const std::string panel = "Mask/Panel/";
        screen.txtPence = &Require<engine::Text>(built, panel + "Info/txtPence");
        screen.txtSpeed = &Require<engine::Text>(built, panel + "Info/txtSpeed");
        // Index 0 is the level and index 1 the speed in both arrays. The screen's own arrays take
        // the same order from the loop, so swapping names in just one of them would pair a row
        // with the wrong button.
        const std::array<std::string, 2> rows{"Level", "Speed"};
        const std::array<std::string, 2> buttons{"btnLevel", "btnSpeed"};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string row = panel + rows[i];
            screen.txtLevels[i] = &Require<engine::Text>(built, row + "/txtLevel");
            screen.markUPs[i] = Require(built, row + "/markUP").transform();
            screen.stars[i] = Require(built, row + "/markUP/star").transform();
            const std::string btn = panel + buttons[i];
            screen.btns[i] = &Require<engine::Button>(built, btn);
            // Without a type argument the lookup gives the object itself rather than a component,
            // which is what is needed for parts that are shown and hidden whole.
            screen.oldBtns[i] = &Require(built, btn + "/oldBtn");
            screen.costs[i] = &Require<engine::Text>(built, btn + "/oldBtn/cost");
            screen.txtDeltas[i] = &Require<engine::Text>(built, btn + "/oldBtn/txtDelta");
            screen.lightnings[i] = &Require(built, btn + "/lightning");
        }
        // The strips have a field apiece instead of arrays, so they are wired outside the loop.
        screen.stripLevel = &Require<engine::Image>(built, panel + "Level/track/strip");
        screen.stripLevelMax = &Require<engine::Image>(built, panel + "Level/track/stripMax");
        screen.stripSpeed = &Require<engine::Image>(built, panel + "Speed/track/strip");
        screen.stripSpeedMax = &Require<engine::Image>(built, panel + "Speed/track/stripMax");
        // This path exists only under btnSpeed, because that button alone was made with the
        // step-up face.
        screen.btnAdvance = &Require(built, panel + "btnSpeed/btnAdvance");
        screen.cardPartner = &PartnerScreens::WireCardPartner(Require(built, panel + "cardPartner"));
        screen.txtTip = &Require<engine::Text>(built, panel + "txtTip");
        // The tip's component is added here rather than in the widget tree, and its parts are
        // filled in while its object is still inactive. Its background begins at the tip's hidden
        // position, beside the place where it will show.
        engine::GameObject& tipObject = Require(built, panel + "machineBonusTip");
        auto* tip = tipObject.AddComponent<MachineBonusTip>();
        tip->bg = &Require<engine::Image>(built, panel + "machineBonusTip/bg");
        tip->icon = &Require<engine::Image>(built, panel + "machineBonusTip/bg/icon");
        tip->txtBonus = &Require<engine::Text>(built, panel + "machineBonusTip/bg/txtBonus");
        tip->spriteBg = {"engine_bg_0", "engine_bg_1", "engine_bg_2", "engine_bg_3", "engine_bg_4", "engine_bg_5"};
        screen.machineBonusTip = tip;
        // The router keeps a plain pointer to the screen it can open, and the caller gets the same
        // object back as a LayerBase.
        router.machineLayer = &screen;
        return screen;
    };
    // The name repeats the one given to the frame above; keep the two the same.
    return {"MachineLayer", std::move(build)};
}
