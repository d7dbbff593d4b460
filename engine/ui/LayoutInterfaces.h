// The roles a component plays in automatic layout, as a C#-style engine splits them:
// - a layout element reports the sizes it would like (min, preferred, flexible) — text, images,
//   layout groups and LayoutElement;
// - a layout controller sets sizes and positions: a self controller its own rectangle
//   (ContentSizeFitter), a layout group its children's.
// A rebuild first asks every element for its horizontal sizes (children before parents), lets
// the controllers set widths (parents before children), then does the same vertically.
#pragma once

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // A negative value has no say.
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    // Among the elements of one object the highest priority with a say wins.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its own rectangle; runs before the other controllers of its object.
class ILayoutSelfController : public ILayoutController {};

// Controls its children's rectangles.
class ILayoutGroup : public ILayoutController {};

// A controller whose inputs (its settings, its children) the UI compares once a frame, so that
// plain fields can be changed without telling anyone.
class IWatchedLayout {
public:
    virtual ~IWatchedLayout() = default;
    // True when the inputs differ from the last call's.
    virtual bool LayoutInputsChanged() = 0;
};

// A child that layout groups leave alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
