// A horizontal scroll view that snaps to pages: it sits beside the ScrollRect and takes the same
// drags. A drag far enough past the `sensitivity` threshold turns one page; released, the view
// eases to its page and the page's toggle switches on. It starts in the dragging state, so it
// does not snap before the first drag ends or pageTo is called.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

class PageView : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    engine::Ref<engine::ScrollRect> rect;  // the scroll view on this object when unset
    float targethorizontal = 0;
    std::vector<float> posList;  // each page's normalised position
    bool isDrag = true;
    float startTime = 0;
    float startDragHorizontal = 0;
    int curIndex = 0;
    float rectWidth = 0;
    float speed = 4;
    float sensitivity = 0;
    std::vector<engine::Ref<engine::Toggle>> toggleArray;  // one a page

    void Awake() override;
    void Update() override;

    // Lists the content's active children as pages and selects the first.
    void Init();
    void pageTo(int index);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    void SnapTo(int index);
    void SwitchToggleOn(int index);
};
