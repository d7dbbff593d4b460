// The sizes an object asks of the layout, read from its enabled layout elements (see
// LayoutInterfaces.h): the highest priority element with a non-negative value wins, ties take
// the largest value. The preferred size is never below the min size. Objects without elements
// ask for nothing (0, flexible 0).
#pragma once

#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutController;
class ILayoutElement;

namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
inline float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
inline float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
inline float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
inline float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
inline float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
inline float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }

// The enabled components of the object that play the role.
std::vector<ILayoutElement*> ElementsOf(const GameObject& object);
std::vector<ILayoutController*> ControllersOf(const GameObject& object);
bool HasLayoutGroup(const GameObject& object);
// A child laid out by its parent's group: active and not ignoring layout.
bool TakesPartInLayout(const GameObject& child);

}  // namespace LayoutUtility

}  // namespace engine
