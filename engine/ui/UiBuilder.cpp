/*
 * Describes UI objects as values and builds them later: configuring a Widget stores steps, and
 * Build creates the object, runs its steps in the order they were added and then builds the
 * children. The steps hold copies of their arguments, so one Widget can be built several times.
 * Order matters among steps, as a later one may overwrite or depend on an earlier one. The
 * functions at the end return Widgets, most with their first steps already stored, so calls
 * chained on them adjust what those steps made.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Needs a RectTransform to be there: Make and MakeChild add one before a step can ask for it.
RectTransform& RectOf(GameObject& o) { return *o.GetComponent<RectTransform>(); }

// The engine:: prefix is needed because builder functions such as ui::Image hide the components'
// names in this namespace.
engine::Image& ImageOf(GameObject& o) {
    engine::Image* image = o.GetComponent<engine::Image>();
    return image ? *image : *o.AddComponent<engine::Image>();
}

engine::Text& TextOn(GameObject& o) {
    engine::Text* text = o.GetComponent<engine::Text>();
    return text ? *text : *o.AddComponent<engine::Text>();
}

// The widget's own text, or the label under it.
engine::Text* TextFor(GameObject& o) {
    // The result is null when neither is found, so FontSize, Align and BestFit take effect only on
    // a widget with its own text or after Label in the chain.
    if (engine::Text* text = o.GetComponent<engine::Text>()) return text;
    GameObject* label = o.Find("Text");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

// Anchors on the parent's corners plus a zero size delta make the rectangle cover its parent.
void StretchFully(RectTransform& rect) {
    rect.set_anchorMin(Vector2::zero());
    rect.set_anchorMax(Vector2::one());
    rect.set_pivot(Vector2(0.5f, 0.5f));
    rect.set_sizeDelta(Vector2::zero());
    rect.set_anchoredPosition(Vector2::zero());
}

GameObject* MakeChild(GameObject& parent, const char* name) {
    GameObject* child = GameObject::Create(name, &parent);
    child->AddComponent<RectTransform>();
    return child;
}

}  // namespace

Widget& Widget::Do(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

// Overwrites the pivot, and the size along a stretched axis, so Pivot and Size belong after Anchor
// in the chain.
Widget& Widget::Anchor(AnchorPreset preset) {
    return Do([preset](GameObject& o) {
        Vector2 min, max;
        if (preset <= BottomRight) {
            // The point presets count row by row from the top left: value 5 gives x = 2 * 0.5 = 1
            // and y = 1 - 1 * 0.5 = 0.5, the middle of the right edge.
            float x = static_cast<float>(preset % 3) * 0.5f;
            float y = 1 - static_cast<float>(preset / 3) * 0.5f;
            min = max = Vector2(x, y);
        } else if (preset <= BottomStretch) {
            float y = 1 - static_cast<float>(preset - TopStretch) * 0.5f;
            min = Vector2(0, y);
            max = Vector2(1, y);
        } else if (preset <= StretchRight) {
            float x = static_cast<float>(preset - StretchLeft) * 0.5f;
            min = Vector2(x, 0);
            max = Vector2(x, 1);
        } else {
            min = Vector2::zero();
            max = Vector2::one();
        }
        RectTransform& rect = RectOf(o);
        rect.set_anchorMin(min);
        rect.set_anchorMax(max);
        // On a point anchor the pivot matches it, so the widget's own corner or edge sits there; a
        // stretched axis takes the centre.
        rect.set_pivot(Vector2(min.x == max.x ? min.x : 0.5f, min.y == max.y ? min.y : 0.5f));
        // Along a stretched axis the size is added to the parent's: from 0, the widget spans it.
        Vector2 size = rect.sizeDelta();
        if (min.x != max.x) size.x = 0;
        if (min.y != max.y) size.y = 0;
        rect.set_sizeDelta(size);
    });
}

Widget& Widget::Pivot(float x, float y) {
    return Do([=](GameObject& o) { RectOf(o).set_pivot(Vector2(x, y)); });
}

Widget& Widget::At(float x, float y) {
    return Do([=](GameObject& o) { RectOf(o).set_anchoredPosition(Vector2(x, y)); });
}

Widget& Widget::Size(float width, float height) {
    return Do([=](GameObject& o) { RectOf(o).set_sizeDelta(Vector2(width, height)); });
}

Widget& Widget::Insets(float left, float bottom, float right, float top) {
    return Do([=](GameObject& o) {
        RectOf(o).set_offsetMin(Vector2(left, bottom));
        // Right and top are given inwards, against the direction of the axes, hence the signs:
        // Insets(10, 5, 10, 5) sets the offsets (10, 5) and (-10, -5).
        RectOf(o).set_offsetMax(Vector2(-right, -top));
    });
}

Widget& Widget::Scale(float scale) {
    return Do([scale](GameObject& o) { o.transform()->set_localScale(Vector3(scale, scale, scale)); });
}

Widget& Widget::Active(bool active) {
    return Do([active](GameObject& o) { o.SetActive(active); });
}

Widget& Widget::Sprite(std::string sprite) {
    return Do([sprite](GameObject& o) { ImageOf(o).set_sprite(sprite); });
}

Widget& Widget::Color(engine::Color color) {
    return Do([color](GameObject& o) {
        engine::Text* text = o.GetComponent<engine::Text>();
        // A text without an image is tinted itself; otherwise the image is, and one is added if
        // the object has none.
        if (text && !o.GetComponent<engine::Image>()) text->color = color;
        else ImageOf(o).color = color;
    });
}

Widget& Widget::Fill(Image::FillMethod method, float amount, int origin) {
    return Do([=](GameObject& o) {
        engine::Image& image = ImageOf(o);
        image.type = Image::Type::Filled;
        image.fillMethod = method;
        image.fillOrigin = origin;
        image.set_fillAmount(amount);
    });
}

Widget& Widget::Raycast(bool catchesPointer) {
    return Do([catchesPointer](GameObject& o) {
        // Reaches the graphics on the object at this moment: one added by a later step, or sitting
        // on a child such as the label, keeps its own setting.
        for (Graphic* graphic : o.GetComponents<Graphic>()) graphic->raycastTarget = catchesPointer;
    });
}

Widget& Widget::Label(std::string text, int fontSize) {
    return Do([text, fontSize](GameObject& o) {
        GameObject* label = MakeChild(o, "Text");
        StretchFully(RectOf(*label));
        engine::Text& t = TextOn(*label);
        t.set_text(text);
        t.set_fontSize(fontSize);
        t.set_alignment(TextAnchor::MiddleCenter);
        t.color = engine::Color::white();
        // Leaves the pointer to the widget underneath instead of catching it on the text.
        t.raycastTarget = false;
    });
}

Widget& Widget::FontSize(int size) {
    return Do([size](GameObject& o) {
        if (engine::Text* text = TextFor(o)) text->set_fontSize(size);
    });
}

Widget& Widget::Align(TextAnchor alignment) {
    return Do([alignment](GameObject& o) {
        if (engine::Text* text = TextFor(o)) text->set_alignment(alignment);
    });
}

Widget& Widget::BestFit(int minSize, int maxSize) {
    return Do([=](GameObject& o) {
        if (engine::Text* text = TextFor(o)) {
            text->set_resizeTextForBestFit(true);
            text->set_resizeTextMinSize(minSize);
            text->set_resizeTextMaxSize(maxSize);
        }
    });
}

Widget& Widget::Term(std::string term) {
    return Do([term](GameObject& o) {
        LocalizedText::Term(TextFor(o), term);
    });
}

Widget& Widget::Outline(engine::Color color, Vector2 distance) {
    return Do([=](GameObject& o) {
        engine::Text* text = TextFor(o);
        // The effect goes on the object that holds the text, or on the widget itself when there is
        // none. Each call adds a component, so two calls give two outlines.
        GameObject& target = text ? *text->gameObject() : o;
        auto* outline = target.AddComponent<engine::Outline>();
        outline->effectColor = color;
        outline->effectDistance = distance;
    });
}

Widget& Widget::Shadow(engine::Color color, Vector2 distance) {
    return Do([=](GameObject& o) {
        engine::Text* text = TextFor(o);
        GameObject& target = text ? *text->gameObject() : o;
        auto* shadow = target.AddComponent<engine::Shadow>();
        shadow->effectColor = color;
        shadow->effectDistance = distance;
    });
}

Widget& Widget::OnClick(std::function<void()> action) {
    return Do([action](GameObject& o) {
        // Reuses the button made by ui::Button or an earlier OnClick, so several actions add up on
        // one button.
        auto* button = o.GetComponent<engine::Button>();
        if (!button) button = o.AddComponent<engine::Button>();
        button->onClick.AddListener(action);
    });
}

Widget& Widget::Group(float alpha, bool interactable, bool blocksRaycasts) {
    return With<CanvasGroup>([=](CanvasGroup& group) {
        group.alpha = alpha;
        group.interactable = interactable;
        group.blocksRaycasts = blocksRaycasts;
    });
}

Widget& Widget::Gray(float factor) {
    return With<GrayEffect>([factor](GrayEffect& gray) { gray.set_factor(factor); });
}

Widget& Widget::Mask() { return With<RectMask2D>(); }

Widget& Widget::Sorting(int sortingOrder) {
    return With<engine::Canvas>([sortingOrder](engine::Canvas& canvas) {
        canvas.overrideSorting = true;
        canvas.sortingOrder = sortingOrder;
    });
}

Widget& Widget::Children(std::vector<Widget> children) {
    for (Widget& child : children) children_.push_back(std::move(child));
    return *this;
}

Widget& Widget::Child(Widget child) {
    children_.push_back(std::move(child));
    return *this;
}

Widget& Widget::ChildrenUnder(std::string path) {
    // Read only in Make, so it applies to all children, whether they were added before or after
    // this call.
    childrenUnder_ = std::move(path);
    return *this;
}

GameObject* Widget::Make(GameObject* parent, std::vector<GameObject*>& made) const {
    GameObject* object = GameObject::Create(name_, parent);
    object->AddComponent<RectTransform>();
    // Recorded ahead of its children, so the list runs parent first and a search by name meets the
    // outer of two equal names before the inner.
    made.push_back(object);
    for (const Step& step : steps_) step(*object);
    // Looked up after the steps, since they may create the holder, as those of ScrollView do. If
    // the path leads nowhere, the children go directly under the object.
    GameObject* holder = ContentOf(*object, childrenUnder_);
    for (const Widget& child : children_) child.Make(holder ? holder : object, made);
    return object;
}

GameObject* Widget::ContentOf(GameObject& widget, const std::string& path) {
    return path.empty() ? &widget : widget.Find(path);
}

Built Widget::Build(GameObject* parent) const {
    std::vector<GameObject*> made;
    GameObject* root = Make(parent, made);
    return Built(root, std::move(made));
}

GameObject* Built::operator[](std::string_view name) const {
    // A slash marks a path from the root, which can also reach objects the steps created, such as
    // a label. A bare name is looked for only among the Widgets' own objects, and the first match
    // wins.
    if (name.find('/') != std::string_view::npos) return root_ ? root_->Find(name) : nullptr;
    for (GameObject* object : objects_)
        if (object->name() == name) return object;
    return nullptr;
}

Widget Panel(std::string name) { return Widget(std::move(name)); }

Widget Image(std::string name, std::string sprite) {
    Widget w(std::move(name));
    w.Do([sprite](GameObject& o) { ImageOf(o).set_sprite(sprite); });
    return w;
}

Widget Text(std::string name, std::string text, int fontSize) {
    Widget w(std::move(name));
    w.Do([text, fontSize](GameObject& o) {
        engine::Text& t = TextOn(o);
        t.set_text(text);
        t.set_fontSize(fontSize);
        t.set_alignment(TextAnchor::MiddleCenter);
        t.color = engine::Color::white();
    });
    return w;
}

Widget Button(std::string name, std::string sprite) {
    Widget w = Image(std::move(name), std::move(sprite));
    // Runs after the step stored by Image, so the component fetched for targetGraphic exists.
    w.Do([](GameObject& o) {
        auto* button = o.AddComponent<engine::Button>();
        button->targetGraphic = o.GetComponent<engine::Image>();
    });
    return w;
}

Widget Toggle(std::string name, bool isOn, std::string checkSprite) {
    Widget w = Image(std::move(name));
    w.Do([isOn, checkSprite](GameObject& o) {
        GameObject* check = MakeChild(o, "Checkmark");
        StretchFully(RectOf(*check));
        // From full stretch, these offsets pull each edge in by 8: in a 40 by 40 toggle the mark
        // is 24 by 24.
        RectOf(*check).set_offsetMin(Vector2(8, 8));
        RectOf(*check).set_offsetMax(Vector2(-8, -8));
        engine::Image& mark = ImageOf(*check);
        mark.set_sprite(checkSprite);
        mark.raycastTarget = false;
        auto* toggle = o.AddComponent<engine::Toggle>();
        toggle->targetGraphic = o.GetComponent<engine::Image>();
        toggle->graphic = &mark;
        // Comes after graphic is assigned, because Set fades it: with isOn false the mark goes to
        // alpha 0. No listener of this toggle is called.
        toggle->SetIsOnWithoutNotify(isOn);
    });
    return w;
}

Widget Slider(std::string name, float value) {
    Widget w = Image(std::move(name));
    w.Do([value](GameObject& o) {
        GameObject* fill = MakeChild(o, "Fill");
        ImageOf(*fill).raycastTarget = false;
        auto* slider = o.AddComponent<engine::Slider>();
        slider->targetGraphic = o.GetComponent<engine::Image>();
        slider->set_fillRect(fill->GetComponent<RectTransform>());
        // With no size of its own, the fill takes exactly the area between its anchors.
        RectOf(*fill).set_sizeDelta(Vector2::zero());
        slider->SetValueWithoutNotify(value);
    });
    return w;
}

Widget ScrollView(std::string name, bool vertical) {
    Widget w(std::move(name));
    w.Do([vertical](GameObject& o) {
        // Clear but there, so drags between the cells reach the scroll view.
        engine::Image& catcher = ImageOf(o);
        catcher.color = engine::Color::clear();
        GameObject* viewport = MakeChild(o, "Viewport");
        StretchFully(RectOf(*viewport));
        GameObject* content = MakeChild(*viewport, "Content");
        RectTransform& c = RectOf(*content);
        // The content is pinned to the top or left edge and spans the other axis. Its size along
        // the scrolling axis starts at 0, so it has to be set before there is anything to scroll.
        if (vertical) {
            c.set_anchorMin(Vector2(0, 1));
            c.set_anchorMax(Vector2(1, 1));
            c.set_pivot(Vector2(0.5f, 1));
        } else {
            c.set_anchorMin(Vector2(0, 0));
            c.set_anchorMax(Vector2(0, 1));
            c.set_pivot(Vector2(0, 0.5f));
        }
        c.set_sizeDelta(Vector2::zero());
        c.set_anchoredPosition(Vector2::zero());
        auto* scroll = o.AddComponent<ScrollRect>();
        scroll->viewport = viewport->GetComponent<RectTransform>();
        scroll->content = &c;
        scroll->vertical = vertical;
        scroll->horizontal = !vertical;
    });
    // Children declared on the returned Widget land in the content, not on the view itself.
    w.ChildrenUnder("Viewport/Content");
    return w;
}

Widget Canvas(std::string name, int sortingOrder) {
    Widget w(std::move(name));
    w.Do([sortingOrder](GameObject& o) {
        auto* canvas = o.AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        o.AddComponent<CanvasScaler>();
        // Fitted at once, so the children below are built against the screen's size.
        UiSystem::Current().DriveCanvas(*canvas);
    });
    return w;
}

Widget WorldCanvas(std::string name) {
    Widget w(std::move(name));
    // Adds no CanvasScaler and does not call DriveCanvas, unlike Canvas, so this step does not fit
    // the canvas to the screen.
    w.Do([](GameObject& o) { o.AddComponent<engine::Canvas>()->set_renderMode(RenderMode::WorldSpace); });
    return w;
}

}  // namespace engine::ui
