// A short way to declare a screen's widget tree beside its script, instead of pages of setters:
//
//   ui::Built hud = ui::Panel("HUD").Anchor(ui::TopStretch).Size(0, 200).Children({
//       ui::Button("btnShop").Sprite("btn_shop").Anchor(ui::TopRight).At(-100, -50).Label("Shop"),
//       ui::Text("txtPence", "0").Anchor(ui::TopLeft).At(40, -40).Size(300, 60).FontSize(44),
//   }).Build(canvas);
//   Button* shop = hud.Get<Button>("btnShop");
//
// A Widget is a value: a name, setup steps run in the order written, and children. Build makes
// the objects under a parent (each with a RectTransform) and returns them for lookup by name.
// Anchor presets also move the pivot to the anchor point (stretched axes keep it centred), so At
// is the offset of that corner or edge; Pivot after Anchor overrides it. A stretched axis spans the
// parent: Size after Anchor adds to the parent's size along it (negative for a margin), Insets
// sets the gaps to its edges.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AddComponent.h"
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

enum AnchorPreset {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
    TopStretch, MiddleStretch, BottomStretch,  // stretched across
    StretchLeft, StretchCenter, StretchRight,  // stretched up and down
    Stretch                                    // both
};

class Built;

class Widget {
public:
    using Step = std::function<void(GameObject&)>;

    explicit Widget(std::string name) : name_(std::move(name)) {}

    // Placement.
    Widget& Anchor(AnchorPreset preset);
    Widget& Pivot(float x, float y);
    Widget& At(float x, float y);
    Widget& Size(float width, float height);
    // For stretched widgets: the gaps to the parent's edges.
    Widget& Insets(float left, float bottom, float right, float top);
    Widget& Scale(float scale);
    Widget& Active(bool active);

    // Looks. Sprite and Color act on the widget's Image (added if missing) — Color on its Text
    // for a text widget.
    Widget& Sprite(std::string sprite);
    Widget& Color(engine::Color color);
    Widget& Fill(Image::FillMethod method, float amount = 1, int origin = 0);
    Widget& Raycast(bool catchesPointer);
    // A centred text child named "Text" over the whole widget.
    Widget& Label(std::string text, int fontSize = 40);
    Widget& FontSize(int size);
    Widget& Align(TextAnchor alignment);
    Widget& BestFit(int minSize, int maxSize);
    // The widget's text (or its label) shows this term of the translation table, in the current
    // language and again after each switch.
    Widget& Term(std::string term);
    Widget& Outline(engine::Color color, Vector2 distance = {2, -2});
    Widget& Shadow(engine::Color color, Vector2 distance = {2, -2});

    // Behaviour.
    Widget& OnClick(std::function<void()> action);
    Widget& Group(float alpha, bool interactable = true, bool blocksRaycasts = true);
    Widget& Gray(float factor);
    Widget& Mask();
    // Its own canvas drawn at `sortingOrder` among the canvases.
    Widget& Sorting(int sortingOrder);
    // Adds a component (or takes the one there) and sets it up.
    template <class T>
    Widget& With(std::function<void(T&)> setup = {}) {
        return Do([setup](GameObject& o) {
            T* component = GetComponent<T>(o);
            if (!component) component = AddComponent<T>(o);
            if (setup) setup(*component);
        });
    }
    // The same, on the object that holds the declared children (a scroll view's content; the
    // widget itself for plain widgets).
    template <class T>
    Widget& ContentWith(std::function<void(T&)> setup = {}) {
        return Do([path = childrenUnder_, setup](GameObject& o) {
            GameObject* holder = ContentOf(o, path);
            if (!holder) return;
            T* component = GetComponent<T>(*holder);
            if (!component) component = AddComponent<T>(*holder);
            if (setup) setup(*component);
        });
    }
    Widget& Do(Step step);

    Widget& Children(std::vector<Widget> children);
    Widget& Child(Widget child);
    // Declared children go under the object at this path below the widget (a composite widget's
    // inner part, such as a scroll view's content).
    Widget& ChildrenUnder(std::string path);

    // Makes the tree under `parent` (a scene root when null).
    Built Build(GameObject* parent) const;

    const std::string& name() const { return name_; }

private:
    GameObject* Make(GameObject* parent, std::vector<GameObject*>& made) const;
    // The object at `path` below `widget` (the widget itself for an empty path), null when missing.
    static GameObject* ContentOf(GameObject& widget, const std::string& path);

    std::string name_;
    std::vector<Step> steps_;
    std::vector<Widget> children_;
    std::string childrenUnder_;
};

// What Build made. The pointers are good while the objects live; keep Refs beyond that.
class Built {
public:
    Built() = default;
    Built(GameObject* root, std::vector<GameObject*> objects) : root_(root), objects_(std::move(objects)) {}

    GameObject* root() const { return root_; }
    // The first object of that name, parents before children; a path "a/b" is followed from the
    // root. Null when there is none.
    GameObject* operator[](std::string_view name) const;
    template <class T>
    T* Get(std::string_view name) const {
        GameObject* object = (*this)[name];
        return object ? GetComponent<T>(*object) : nullptr;
    }

private:
    GameObject* root_ = nullptr;
    std::vector<GameObject*> objects_;
};

// A bare rectangle.
Widget Panel(std::string name);
Widget Image(std::string name, std::string sprite = {});
Widget Text(std::string name, std::string text, int fontSize = 40);
Widget Button(std::string name, std::string sprite = {});
// A toggle whose child "Checkmark" shows while it is on.
Widget Toggle(std::string name, bool isOn = false, std::string checkSprite = {});
// A slider filling its child "Fill" from the left.
Widget Slider(std::string name, float value = 0);
// A scroll view: its child "Viewport" clips its child "Content", which holds the declared
// children; the content hangs from the top (vertical) or the left (horizontal).
Widget ScrollView(std::string name, bool vertical = true);
// An overlay canvas fitted to the screen at the portrait reference resolution.
Widget Canvas(std::string name, int sortingOrder = 0);
// A world-space canvas (billboards: its children face the camera).
Widget WorldCanvas(std::string name);

}  // namespace engine::ui
