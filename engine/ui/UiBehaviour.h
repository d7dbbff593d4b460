// Base of the UI's components. It names the part a component plays when a canvas is walked for
// drawing and hit testing, so the walk looks at each component once instead of asking every
// object for every kind of widget.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

class UiBehaviour : public Behaviour {
public:
    enum class Role { Other, Canvas, CanvasGroup, Graphic, Effect, RectMask, Gray, Selectable, ScrollRect };
    virtual Role uiRole() const { return Role::Other; }

    // The object's rectangle; null if it has none.
    RectTransform* rectTransform() const;

protected:
    // Gives the object a rectangle if it has none yet (canvases and graphics need one).
    void EnsureRectTransform();

private:
    mutable Ref<RectTransform> rect_;  // found once; a rectangle is not taken off its object
};

}  // namespace engine
