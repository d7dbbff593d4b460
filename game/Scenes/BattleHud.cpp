/*
 * Builds the battle's two canvases and connects their parts to the components that run them. The
 * HUD sorts at 10 and the router at 100, so the router's screens lie over the HUD. Each tree is
 * first described as widgets and then built, and the finished objects are looked up by path to
 * fill the component's fields. The object names are therefore part of the wiring: a renamed or
 * moved widget needs its path changed too.
 */
#include "Scenes/BattleHud.h"

#include <string>

#include "Managers/LayerManager.h"
#include "Scenes/BattleResultScreens.h"
#include "Scenes/ScreenFrames.h"
#include "Scenes/TransitionCovers.h"
#include "Tools/Colour.h"
#include "UI/BattleAtmosphere.h"
#include "UI/Joystick.h"
#include "UI/PauseLayer.h"
#include "UI/UIManager.h"
#include "UI/WarningBar.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

constexpr int kHudSorting = 10;
constexpr int kRouterSorting = 100;
constexpr int kWarningLabels = 4;

engine::Color Hex(const char* hex) { return Colour::HexToColor(hex); }

ui::Widget Atmosphere() {
    // A size of 0 along the stretched axis means the full length of that edge, so each strip gives
    // just its thickness of 60. The offsets of 50 push the strips outward from the screen.
    auto horn = [](const std::string& name, ui::AnchorPreset anchor, float x, float y, float w, float h) {
        return ui::Image(name).Anchor(anchor).At(x, y).Size(w, h).Color(Hex("#8C1C1C80")).Raycast(false);
    };
    return ui::Panel("Atmosphere").Anchor(ui::Stretch).Size(0, 0).With<BattleAtmosphere>().Children({
        ui::Image("Tint").Anchor(ui::Stretch).Size(0, 0).Color(Hex("#60101040")).Raycast(false),
        ui::Panel("Horns").Anchor(ui::Stretch).Size(0, 0).Children({
            horn("HornLeft", ui::StretchLeft, -50, 0, 60, 0),
            horn("HornRight", ui::StretchRight, 50, 0, 60, 0),
            horn("HornTop", ui::TopStretch, 0, 50, 0, 60),
            horn("HornBottom", ui::BottomStretch, 0, -50, 0, 60),
        }),
        ui::Image("Big").Anchor(ui::Stretch).Size(0, 0).Color(Hex("#C0202040")).Raycast(false).Active(false),
    });
}

ui::Widget Warning() {
    // The labels sit 670 apart and centred on the bar, at -1005, -335, 335 and 1005. With the bar
    // 1080 wide, the outer two begin beyond its ends, which leaves text ready to come in when the
    // row moves sideways.
    std::vector<ui::Widget> labels;
    for (int i = 0; i < kWarningLabels; ++i) {
        labels.push_back(ui::Text("Label" + std::to_string(i), "WARNING", 56).At(-1005.f + 670.f * static_cast<float>(i), 0)
                             .Size(600, 100).Color(Hex("#FFE14D")).Raycast(false));
    }
    // The outer panel starts switched off, while the inner node holds the strip and its labels, so
    // the row can be moved or scaled without touching the panel.
    return ui::Panel("WarningBar").Anchor(ui::Center).At(0, 300).Size(1080, 120).Active(false).Children({
        ui::Image("Node").Anchor(ui::Stretch).Size(0, 0).Color(Hex("#A01818C0")).Scale(1).Children(std::move(labels)),
    });
}

}  // namespace

namespace BattleHud {

// The wave text and the timer node are both placed 120 below the top centre, so they overlap if
// both show content. The boss bar, the finger hint and the warning bar start hidden. On a
// stretched image the size is added to the parent's, so the boss fill's -8 leaves a rim of 4 on
// each side.
Hud BuildHud() {
    const ui::Built built = ui::Canvas("UIManager", kHudSorting).Children({
        Atmosphere(),
        ui::Text("txtWave", "", 64).Anchor(ui::Top).At(0, -120).Size(600, 90).Color(engine::Color::white()).Raycast(false),
        ui::Text("txtMonsterCount", "", 48).Anchor(ui::Top).At(0, -210).Size(300, 70).Color(Hex("#FFB0A0")).Raycast(false),
        ui::Panel("timeNode").Anchor(ui::Top).At(0, -120).Size(500, 110).Children({
            ui::Image("StripBg").Anchor(ui::Bottom).Size(500, 30).Color(Hex("#00000080")).Children({
                ui::Image("stripTime").Anchor(ui::Stretch).Size(0, 0).Color(Hex("#4DC3FF")).Fill(engine::Image::FillMethod::Horizontal, 1),
            }),
            ui::Text("txtTime", "", 56).Anchor(ui::Top).Size(300, 70).Color(engine::Color::white()).Raycast(false),
        }),
        ui::Panel("BossBar").Anchor(ui::Top).At(0, -260).Size(800, 50).Active(false).Children({
            ui::Image("Back").Anchor(ui::Stretch).Size(0, 0).Color(Hex("#301010C0")).Children({
                ui::Image("progressBoss").Anchor(ui::Stretch).Size(-8, -8).Color(Hex("#E0403A")).Fill(engine::Image::FillMethod::Horizontal, 1),
            }),
        }),
        ui::Text("txtCopper", "0", 44).Anchor(ui::TopLeft).At(60, -60).Size(300, 70).Color(Hex("#F2C14E")).Raycast(false),
        ui::Button("btnPause").Anchor(ui::TopRight).At(-60, -60).Size(120, 120).Color(Hex("#00000080")).Label("II", 56),
        ui::Button("btnSpeed").Anchor(ui::TopRight).At(-200, -60).Size(120, 120).Color(Hex("#00000080")).Label(">>", 48),
        ui::Text("fingerSlide", "~", 120).Anchor(ui::Bottom).At(0, 500).Size(300, 200).Color(Hex("#FFFFFFC0")).Raycast(false).Active(false),
        Warning(),
    }).Build(nullptr);
    // The joystick joins the canvas after it is built, since it needs the root object as its
    // parent. It is returned beside the manager because the hero is built later and reads from it.
    Joystick* joystick = BuildJoystick(built.root());
    auto* hud = built.root()->AddComponent<UIManager>();
    hud->txtWave = &Require<engine::Text>(built, "txtWave");
    hud->txtMonsterCount = &Require<engine::Text>(built, "txtMonsterCount");
    hud->txtCopper = &Require<engine::Text>(built, "txtCopper");
    hud->timeNode = &Require(built, "timeNode");
    hud->stripTime = &Require<engine::Image>(built, "timeNode/StripBg/stripTime");
    hud->txtTime = &Require<engine::Text>(built, "timeNode/txtTime");
    hud->progressBoss = &Require<engine::Image>(built, "BossBar/Back/progressBoss");
    hud->fingerSlide = &Require(built, "fingerSlide");
    hud->atmosphere = &Require<BattleAtmosphere>(built, "Atmosphere");
    auto* warning = Require(built, "WarningBar").AddComponent<WarningBar>();
    warning->node = Require(built, "WarningBar/Node").transform();
    // Uses the same count as the bar's builder, so Label0 to Label3 all exist. Raising the count
    // also needs room in the component's array of texts.
    for (int i = 0; i < kWarningLabels; ++i)
        warning->texts[static_cast<std::size_t>(i)] = Require(built, "WarningBar/Node/Label" + std::to_string(i)).transform();
    warning->warningSound = engine::AudioClips::Current().Get("warning");
    hud->warningBar = warning;
    // The listeners hold a reference they test at each press, so a press does nothing once that
    // reference is empty.
    engine::Ref<UIManager> self(hud);
    Require<engine::Button>(built, "btnPause").onClick.AddListener([self] {
        if (self) self->SwitchPause();
    });
    Require<engine::Button>(built, "btnSpeed").onClick.AddListener([self] {
        if (self) self->UpdateTimeScale();
    });
    return {hud, joystick};
}

// One of the two result fields is filled, by the kind of battle, and the other is left as the
// component made it. Code that opens a result screen has to choose by the same kind.
LayerManager& BuildRouter(bool isChallenge) {
    engine::GameObject* routerObject = ui::Canvas("LayerManager", kRouterSorting).Build(nullptr).root();
    auto* router = routerObject->AddComponent<LayerManager>();

    const ui::Built pause = ScreenFrames::Frame(ScreenFrame::Popup, "PauseLayer", "Pause", {
        ui::Button("btnContinue").Anchor(ui::Center).At(0, 120).Size(520, 150).Color(Hex("#4DAF5A")).Label({}, 56).Term("Continue"),
        ui::Button("btnQuit").Anchor(ui::Center).At(0, -100).Size(520, 150).Color(Hex("#C0483A")).Label({}, 56).Term("Quit"),
    }).Build(routerObject);
    // The pause screen is left through Continue or Quit, so the frame's close button is hidden.
    Require(pause, "Mask/Panel/btnClose").SetActive(false);
    auto& pauseLayer = ScreenFrames::Wire<PauseLayer>(ScreenFrame::Popup, pause);
    // Cleared after the wiring, so the field ends null whatever the shared step put there. The
    // same order is kept for the result screens.
    pauseLayer.btnClose = nullptr;
    pauseLayer.btnContinue = &Require<engine::Button>(pause, "Mask/Panel/btnContinue");
    pauseLayer.btnQuit = &Require<engine::Button>(pause, "Mask/Panel/btnQuit");
    router->pauseLayer = &pauseLayer;

    if (isChallenge) router->challengeEndLayer = &BattleResultScreens::BuildChallengeResult(*routerObject);
    else router->battleEndLayer = &BattleResultScreens::BuildStageResult(*routerObject);

    // Unlike the pause screen, this one keeps the frame's close button and the wiring that goes
    // with it.
    router->noAdLayer = &ScreenFrames::Wire<NoAdLayer>(
        ScreenFrame::Popup, ScreenFrames::Frame(ScreenFrame::Popup, "NoAdLayer", "NoAds").Build(routerObject));
    // The covers are made after the screens, so they follow them under the router.
    router->loadingLayer = BuildLoadingLayer(routerObject);
    router->circleLayer = BuildCircleLayer(routerObject);
    return *router;
}

}  // namespace BattleHud
