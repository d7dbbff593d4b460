/*
 * Answers layout questions about one object by scanning its components afresh on each call, so a
 * component switched off stops counting at once. The size getters share one search and differ only
 * in the small reader they hand it, which takes a single number from an element. The role lists
 * and the child test run on the same component filter.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::LayoutUtility {

namespace {

template <class Role>
std::vector<Role*> EnabledOf(const GameObject& object) {
    std::vector<Role*> found;
    for (const auto& component : object.components())
        if (auto* role = dynamic_cast<Role*>(component.get()); role && component->isActiveAndEnabled())
            found.push_back(role);
    return found;
}

// A negative value is skipped before it can raise the best priority, so an element may leave a
// property to lower ones. With (priority 1, 50), (priority 2, -1) and (priority 1, 80) the result
// is 80.
template <class Property>
float LayoutProperty(const RectTransform& rect, Property property, float fallback) {
    float value = fallback;
    int bestPriority = INT_MIN;
    for (const ILayoutElement* element : ElementsOf(*rect.gameObject())) {
        int priority = element->layoutPriority();
        if (priority < bestPriority) continue;
        float candidate = property(*element);
        if (candidate < 0) continue;
        if (priority > bestPriority) {
            value = candidate;
            bestPriority = priority;
        } else if (candidate > value) {
            value = candidate;
        }
    }
    return value;
}

}  // namespace

std::vector<ILayoutElement*> ElementsOf(const GameObject& object) { return EnabledOf<ILayoutElement>(object); }

std::vector<ILayoutController*> ControllersOf(const GameObject& object) {
    return EnabledOf<ILayoutController>(object);
}

bool HasLayoutGroup(const GameObject& object) { return !EnabledOf<ILayoutGroup>(object).empty(); }

bool TakesPartInLayout(const GameObject& child) {
    // An object without a rectangle has nothing a group could place, so it is left out like an
    // inactive one.
    if (!child.activeInHierarchy() || !child.GetComponent<RectTransform>()) return false;
    // One enabled ignorer that says yes is enough, whatever the others answer.
    for (const ILayoutIgnorer* ignorer : EnabledOf<ILayoutIgnorer>(child))
        if (ignorer->ignoreLayout()) return false;
    return true;
}

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0
                          ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                          : LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // With a min of 80 and a preferred size of 50, or none, this gives 80.
    return Mathf::Max(GetMinSize(rect, axis), preferred);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine::LayoutUtility
