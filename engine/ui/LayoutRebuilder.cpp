#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

using ElementStep = void (ILayoutElement::*)();
using ControllerStep = void (ILayoutController::*)();

// Children before parents, since a parent's sizes come from its children's. Trees without
// elements or groups are skipped: controllers deeper down are roots of their own.
void Calculate(GameObject& object, ElementStep step) {
    std::vector<ILayoutElement*> elements = LayoutUtility::ElementsOf(object);
    if (elements.empty() && !LayoutUtility::HasLayoutGroup(object)) return;
    for (int i = 0; i < object.childCount(); ++i) {
        GameObject* child = object.GetChild(i);
        if (child->activeInHierarchy() && child->GetComponent<RectTransform>()) Calculate(*child, step);
    }
    for (ILayoutElement* element : elements) (element->*step)();
}

// Parents before children, since children are sized inside their parent. An object's own
// rectangle is settled (self controllers) before its children are placed.
void Control(GameObject& object, ControllerStep step) {
    std::vector<ILayoutController*> controllers = LayoutUtility::ControllersOf(object);
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) (c->*step)();
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) (c->*step)();
    for (int i = 0; i < object.childCount(); ++i) {
        GameObject* child = object.GetChild(i);
        if (child->activeInHierarchy() && child->GetComponent<RectTransform>()) Control(*child, step);
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot || !layoutRoot->gameObject()->activeInHierarchy()) return;
    UiSystem::DrivingScope driving(UiSystem::Current());
    GameObject& root = *layoutRoot->gameObject();
    Calculate(root, &ILayoutElement::CalculateLayoutInputHorizontal);
    Control(root, &ILayoutController::SetLayoutHorizontal);
    Calculate(root, &ILayoutElement::CalculateLayoutInputVertical);
    Control(root, &ILayoutController::SetLayoutVertical);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect) UiSystem::Current().MarkLayoutDirty(rect);
}

}  // namespace engine
