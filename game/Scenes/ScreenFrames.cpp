/*
 * Describes the common skeleton of a screen as a tree of widgets and finds objects in that tree
 * once it is built. Frame nests a hidden root, a full-size mask and the panel, then puts the
 * title, the close button and the caller's widgets into the panel. Wire later asks Require for
 * these same names, so a name changed here has to change there too, or wiring throws.
 */
#include "Scenes/ScreenFrames.h"

#include "engine/core/GameObject.h"


namespace ui = engine::ui;

namespace ScreenFrames {

namespace {

const engine::Color kPanelColor = engine::Color::FromRGBA32(0xF4, 0xEC, 0xD8);
const engine::Color kTitleColor = engine::Color::FromRGBA32(0x3A, 0x2A, 0x1A);
const engine::Color kCloseColor = engine::Color::FromRGBA32(0xD0, 0x4A, 0x3A);
const engine::Color kMarkColor = engine::Color::FromRGBA32(0xE8, 0x2A, 0x2A);
constexpr float kCloseMargin = 20;
constexpr float kTitleGap = 10;
constexpr int kTitleMinFontSize = 28;

ui::Widget Panel(ScreenFrame frame) {
    ui::Widget panel = ui::Image("Panel").Color(kPanelColor);
    switch (frame) {
    case ScreenFrame::Popup: panel.Anchor(ui::Center).Size(kPopupWidth, kPopupHeight); break;
    case ScreenFrame::Full: panel.Anchor(ui::Stretch).Insets(0, 0, 0, 0); break;
    // The width is stretched, so the 0 adds nothing to the parent's width and just the height is
    // fixed.
    case ScreenFrame::Sheet: panel.Anchor(ui::BottomStretch).Size(0, kSheetHeight); break;
    }
    return panel;
}

}  // namespace

// The title is narrower than the panel by 2 * (120 + 20 + 10) = 300, which leaves 600 in a popup
// 900 wide. On a full screen the title and close button sit 140 below the top edge instead of 20.
ui::Widget Frame(ScreenFrame frame, const std::string& name, const std::string& titleTerm,
                 std::vector<ui::Widget> content) {
    // Clear of the close button on both sides, so a centred title never runs under it.
    ui::Widget title = ui::Text("Title", {}, 56)
                           .Anchor(ui::TopStretch)
                           .At(0, frame == ScreenFrame::Full ? -140 : -20)
                           .Size(-2 * (kCloseSize + kCloseMargin + kTitleGap), kTitleHeight)
                           .Color(kTitleColor)
                           .BestFit(kTitleMinFontSize, 56);
    if (!titleTerm.empty()) title.Term(titleTerm);
    std::vector<ui::Widget> inside{
        std::move(title),
        ui::Button("btnClose").Color(kCloseColor).Anchor(ui::TopRight)
            .At(-kCloseMargin, frame == ScreenFrame::Full ? -140 : -20).Size(kCloseSize, kCloseSize).Label("X", 60),
    };
    for (ui::Widget& widget : content) inside.push_back(std::move(widget));
    // The mask starts with alpha 0, and Wire hands it to the screen as its backdrop.
    return ui::Panel(name).Anchor(ui::Stretch).Size(0, 0).Active(false).Children({
        ui::Image("Mask").Anchor(ui::Stretch).Size(0, 0).Color(engine::Color(0, 0, 0, 0)).Children({
            Panel(frame).Children(std::move(inside)),
        }),
    });
}

ui::Widget RedMark(const std::string& name) {
    return ui::Image(name).Color(kMarkColor).Anchor(ui::TopRight).At(6, 6).Size(kMarkSize, kMarkSize).Raycast(false).Active(false);
}

engine::GameObject& Require(const ui::Built& built, std::string_view path) {
    // A path starts at the first object named as its first step, wherever it is in the tree.
    engine::GameObject* object = built[path];
    // For "Mask/Panel" the whole path is tried first; if that finds nothing, "Mask" is looked up
    // alone and "Panel" is followed from it.
    if (const auto slash = path.find('/'); !object && slash != std::string_view::npos) {
        if (engine::GameObject* start = built[path.substr(0, slash)]) object = start->Find(path.substr(slash + 1));
    }
    if (!object) throw std::logic_error("screen layout: no \"" + std::string(path) + "\" under \"" +
                                        (built.root() ? built.root()->name() : std::string("?")) + "\"");
    return *object;
}

}  // namespace ScreenFrames
