/*
 * Describes three layers as table entries, each a name with a function that builds the layer when
 * it is called. The functions follow one path: lay out the widgets inside a shared frame, let Wire
 * return the layer component, look up the layer's own parts by path, make a tap close it, and
 * store its address in the router. Widget names and lookup paths are plain strings that have to be
 * changed together.
 */
#include "Scenes/GuideScreens.h"

#include <string>

#include "Managers/LayerHomeManager.h"
#include "Scenes/ScreenFrames.h"
#include "UI/ComicLayer.h"
#include "UI/DialogLayer.h"
#include "UI/NewFeatureLayer.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;
using ScreenFrames::Require;

namespace {

using Build = std::function<LayerBase&(engine::GameObject&, LayerHomeManager&)>;

constexpr int kFigures = 8;  // portrait 0 and those of figures 100 to 106
const engine::Color kInk = engine::Color::FromRGBA32(0x3A, 0x2A, 0x1A);
const engine::Color kJetColor = engine::Color::FromRGBA32(0xFF, 0xD8, 0x4A, 0x90);
const engine::Color kTipColor = kInk;
// The comic's pages: the ship at sea, the storm, the island ahead.
const engine::Color kPageColors[] = {engine::Color::FromRGBA32(0x3E, 0x7C, 0xB8), engine::Color::FromRGBA32(0x4A, 0x4E, 0x6A),
                                     engine::Color::FromRGBA32(0x6C, 0xB8, 0x5A)};

// The whole backdrop takes the tap.
engine::Button& TapOn(const ui::Built& built) {
    // Reuses the button the backdrop already has and adds one only when there is none, so the mask
    // never gets a second Button from here.
    engine::GameObject& mask = Require(built, "Mask");
    auto* tap = mask.GetComponent<engine::Button>();
    return tap ? *tap : *mask.AddComponent<engine::Button>();
}

// The "tap to continue" line shared by the comic and the feature screen. It starts inactive, and
// with raycasts off a tap on the words goes through to what lies behind them.
ui::Widget Tip(const std::string& name) {
    return ui::Text(name, {}, 40).Term("TapToContinue").Anchor(ui::Bottom).At(0, 60)
        .Size(800, 60).Color(kTipColor).Raycast(false).Active(false);
}

}  // namespace

namespace GuideScreens {

HomeScreenEntry DialogScreen() {
    // Nothing is created here: the lambda runs when the entry's function is called with a parent
    // and the router.
    Build build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Sheet, "DialogLayer", "", {
            // The glow of a finished line lies under the portrait and the words, which stay legible.
            ui::Image("jet").Anchor(ui::Stretch).Size(0, 0).Color(kJetColor).Raycast(false).Active(false),
            ui::Image("figure").Anchor(ui::TopLeft).Pivot(0, 0).At(40, 20).Size(300, 380).Raycast(false),
            ui::Text("txtDialog", "", 44).Anchor(ui::Stretch).Insets(60, 160, 60, 160).Color(kInk)
                .Align(engine::TextAnchor::UpperLeft).Raycast(false),
            ui::Text("arrow", "v", 56).Anchor(ui::Bottom).At(0, 120).Size(80, 80).Color(kInk).Raycast(false).Active(false),
        }).Build(&parent);
        // Wire returns the dialog component with the frame's shared parts, such as title and
        // btnClose, already set, so the lines that read those parts have to follow it.
        auto& dialog = ScreenFrames::Wire<DialogLayer>(ScreenFrame::Sheet, built);
        dialog.motion = ScreenMotionKind::None;
        dialog.box = &Require(built, "Mask/Panel");
        // The frame's title doubles as the speaker line: txtName and title are one Text, and a
        // change through either shows in both.
        dialog.txtName = dialog.title;
        dialog.txtDialog = &Require<engine::Text>(built, "Mask/Panel/txtDialog");
        dialog.arrow = Require(built, "Mask/Panel/arrow").transform();
        dialog.figure = &Require<engine::Image>(built, "Mask/Panel/figure");
        dialog.jet = &Require(built, "Mask/Panel/jet");
        dialog.canvasGroup = built.root()->AddComponent<engine::CanvasGroup>();
        // Fills the list with "figure_0" to "figure_7", so a portrait's number is also its index.
        for (int i = 0; i < kFigures; ++i) dialog.spriteFigure.push_back("figure_" + std::to_string(i));
        dialog.dialogSound = engine::AudioClips::Current().Get("dialog_open");
        dialog.jetSound = engine::AudioClips::Current().Get("dialog_jet");
        // The listener keeps a Ref and tests it before use; a plain reference to the dialog would
        // dangle if the layer were destroyed before the button's listener ran.
        const engine::Ref<DialogLayer> self(&dialog);
        // The backdrop and the close button get the same listener, so either one closes the
        // dialog.
        for (engine::Button* tap : {&TapOn(built), dialog.btnClose.get()}) {
            tap->onClick.AddListener([self] {
                if (self) self->Close();
            });
        }
        // The router learns of the layer only when it is built; the pointer is stored once the
        // parts and listeners are in place.
        router.dialogLayer = &dialog;
        return dialog;
    };
    return {"DialogLayer", std::move(build)};
}

HomeScreenEntry ComicScreen() {
    Build build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        std::vector<ui::Widget> pages;
        // Stacks the pages downwards in steps of 540: centres at 520, -20 and -560. At 500 high,
        // this leaves 40 between neighbours. A fourth colour would add a page at -1100.
        for (std::size_t i = 0; i < std::size(kPageColors); ++i) {
            pages.push_back(ui::Image("page" + std::to_string(i)).Anchor(ui::Center)
                                .At(0, 520.f - 540.f * static_cast<float>(i)).Size(960, 500).Color(kPageColors[i]).Raycast(false));
        }
        pages.push_back(Tip("txtTip"));
        // The tip was added after the pages, so it is drawn over them. The list is moved into the
        // frame and must not be read afterwards.
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Full, "ComicLayer", "Comic", std::move(pages)).Build(&parent);
        auto& comic = ScreenFrames::Wire<ComicLayer>(ScreenFrame::Full, built);
        comic.motion = ScreenMotionKind::None;
        comic.btnClose->gameObject()->SetActive(false);  // only the tap ends it
        // Hidden rather than removed, because the shared frame supplies a title and a close button
        // and the code here still refers to both.
        comic.title->gameObject()->SetActive(false);
        comic.txtTip = &Require<engine::Text>(built, "Mask/Panel/txtTip");
        comic.fingerSound = engine::AudioClips::Current().Get("finger_tap");
        const engine::Ref<ComicLayer> self(&comic);
        // The hidden close button is wired as well, so it would work if it were ever shown again.
        for (engine::Button* tap : {&TapOn(built), comic.btnClose.get()}) {
            tap->onClick.AddListener([self] {
                if (self) self->Close();
            });
        }
        router.comicLayer = &comic;
        return comic;
    };
    return {"ComicLayer", std::move(build)};
}

HomeScreenEntry NewFeatureScreen() {
    Build build = [](engine::GameObject& parent, LayerHomeManager& router) -> LayerBase& {
        // The shine comes before the icon and shares its centre, so it lies behind it: 520 against
        // 240 across leaves a rim of 140 on every side.
        const ui::Built built = ScreenFrames::Frame(ScreenFrame::Popup, "NewFeatureLayer", "NewFeatureUnlocked", {
            ui::Image("shine").Anchor(ui::Center).At(0, 60).Size(520, 520).Color(kJetColor).Raycast(false),
            ui::Image("imageUnlock").Anchor(ui::Center).At(0, 60).Size(240, 240).Raycast(false),
            ui::Text("txtName", "", 64).Anchor(ui::Center).At(0, -300).Size(800, 100).Color(kInk).Raycast(false),
            Tip("txtTip"),
        }).Build(&parent);
        auto& layer = ScreenFrames::Wire<NewFeatureLayer>(ScreenFrame::Popup, built);
        layer.motion = ScreenMotionKind::None;
        // The mask and the title node are second handles to the frame's backdrop and title, not
        // new objects, so these lines rely on Wire having set both.
        layer.mask = layer.backdrop;
        layer.titleNode = layer.title->transform();
        layer.imageUnlock = &Require<engine::Image>(built, "Mask/Panel/imageUnlock");
        layer.txtName = &Require<engine::Text>(built, "Mask/Panel/txtName");
        layer.shine = Require(built, "Mask/Panel/shine").transform();
        layer.txtTip = &Require<engine::Text>(built, "Mask/Panel/txtTip");
        // A sprite is given here by its name; no image is looked up for it.
        layer.spriteHarvest = "icon_harvester";
        layer.openSound = engine::AudioClips::Current().Get("feature_open");
        layer.shineSound = engine::AudioClips::Current().Get("feature_shine");
        // Same guard as in the other two layers: the Ref is tested when the tap comes, not when
        // the listener is added.
        const engine::Ref<NewFeatureLayer> self(&layer);
        for (engine::Button* tap : {&TapOn(built), layer.btnClose.get()}) {
            tap->onClick.AddListener([self] {
                if (self) self->Close();
            });
        }
        router.newFeatureLayer = &layer;
        return layer;
    };
    return {"NewFeatureLayer", std::move(build)};
}

}  // namespace GuideScreens
