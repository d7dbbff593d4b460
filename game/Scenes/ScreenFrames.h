// The layouts every screen is built from, at the 1080 x 1920 reference: a popup (a centred panel
// over a dimming backdrop), a full screen (a panel over the whole screen) and a sheet (a panel
// along the bottom, the island still in view above it). Each has its title and close button;
// the screen's own content goes into its panel. Also the red mark, and the lookups that wire a
// built screen, which throw naming the path when a name is misspelt.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "UI/LayerBase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"

enum class ScreenFrame { Popup, Full, Sheet };

namespace ScreenFrames {

inline constexpr float kPopupWidth = 900;
inline constexpr float kPopupHeight = 1100;
inline constexpr float kSheetHeight = 760;
inline constexpr float kTitleHeight = 120;
inline constexpr float kCloseSize = 120;
inline constexpr float kMarkSize = 36;
inline constexpr float kSheetBackdropAlpha = 0.15f;

// The screen object `name` (disabled) with "Mask" the backdrop, "Mask/Panel" the panel holding
// "Title" and "btnClose", and `content` in the panel. The title shows `titleTerm` in the current
// language; a screen that writes its own title gives an empty term.
engine::ui::Widget Frame(ScreenFrame frame, const std::string& name, const std::string& titleTerm,
                         std::vector<engine::ui::Widget> content = {});
// A small red dot at the top-right corner of its parent, hidden until its owner switches it on.
engine::ui::Widget RedMark(const std::string& name);

// The object at `path`: its first step is the first object of that name in the tree, the rest is
// followed from there. Throws std::logic_error naming the path when there is none.
engine::GameObject& Require(const engine::ui::Built& built, std::string_view path);
template <class T>
T& Require(const engine::ui::Built& built, std::string_view path) {
    T* component = Require(built, path).GetComponent<T>();
    if (!component) throw std::logic_error("screen layout: \"" + std::string(path) + "\" lacks the component wanted");
    return *component;
}

// Adds the screen's component to the built root and wires the fields the kit knows (backdrop,
// panel, title, close button) and the motion of the frame.
template <class T>
T& Wire(ScreenFrame frame, const engine::ui::Built& built) {
    T* screen = built.root()->AddComponent<T>();
    screen->backdrop = &Require<engine::Image>(built, "Mask");
    screen->panel = Require(built, "Mask/Panel").transform();
    screen->title = &Require<engine::Text>(built, "Mask/Panel/Title");
    screen->btnClose = &Require<engine::Button>(built, "Mask/Panel/btnClose");
    if (frame != ScreenFrame::Popup) screen->motion = ScreenMotionKind::SlideIn;
    if (frame == ScreenFrame::Sheet) screen->backdropAlpha = kSheetBackdropAlpha;
    return *screen;
}

}  // namespace ScreenFrames
