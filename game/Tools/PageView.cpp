/*
 * Turns a ScrollRect's normalised position, 0 to 1, into discrete pages. Init measures the pages
 * and must run first, since with an empty page list both pageTo and the end of a drag change
 * nothing. Both routes lead to SnapTo, which sets the target and clears isDrag so that Update
 * moves the view there.
 */
#include "Tools/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void PageView::Awake() {
    if (!rect) rect = GetComponent<engine::ScrollRect>();
}

void PageView::Init() {
    if (!rect || !rect->content) return;
    engine::RectTransform* view = rect->viewport ? rect->viewport.get() : rect->rectTransform();
    rectWidth = view ? view->rect().width : 0;
    // The normalised position spans only the hidden width: content 3000 wide in a view of 1000
    // hides 2000, so its three pages lie at 0, 0.5 and 1. Inactive children take no page number.
    const float hiddenWidth = rect->content->rect().width - rectWidth;
    posList.clear();
    engine::GameObject* content = rect->content->gameObject();
    int page = 0;
    for (int i = 0; i < content->childCount(); ++i) {
        if (!content->GetChild(i)->activeSelf()) continue;
        // Content no wider than the view has nowhere to scroll: every page is at the start.
        posList.push_back(hiddenWidth > 0 ? rectWidth * static_cast<float>(page) / hiddenWidth : 0.f);
        ++page;
    }
    curIndex = 0;
    SwitchToggleOn(0);
}

void PageView::Update() {
    if (isDrag || !rect) return;
    startTime += engine::Time::deltaTime();
    const float t = std::min(1.f, startTime * speed);
    const float position = rect->horizontalNormalizedPosition();
    // Interpolating from the current position, not the starting one, makes the view slow down as
    // it nears the page. At speed 4, t reaches 1 after 0.25 s and the view lands exactly.
    rect->set_horizontalNormalizedPosition(engine::Mathf::Lerp(position, targethorizontal, t));
}

void PageView::OnBeginDrag(engine::PointerEventData&) {
    isDrag = true;
    if (rect) startDragHorizontal = rect->horizontalNormalizedPosition();
}

void PageView::OnEndDrag(engine::PointerEventData&) {
    if (!rect || posList.empty()) return;
    const float dragged = rect->horizontalNormalizedPosition() - startDragHorizontal;
    const int lastPage = static_cast<int>(posList.size()) - 1;
    int index = curIndex;
    // The drag is measured in pages: with three pages and sensitivity 0.7, a drag of 0.2 is 0.4
    // pages, above the 0.3 needed, and turns one.
    if (std::abs(dragged) * static_cast<float>(lastPage) > 1 - sensitivity) {
        index = dragged > 0 ? std::min(curIndex + 1, lastPage) : std::max(curIndex - 1, 0);
    }
    SnapTo(index);
}

void PageView::pageTo(int index) {
    if (index < 0 || index >= static_cast<int>(posList.size())) return;
    SnapTo(index);
}

void PageView::SnapTo(int index) {
    curIndex = index;
    targethorizontal = posList[static_cast<std::size_t>(index)];
    startTime = 0;
    isDrag = false;
    SwitchToggleOn(index);
}

void PageView::SwitchToggleOn(int index) {
    if (index < 0 || index >= static_cast<int>(toggleArray.size())) return;
    if (engine::Toggle* toggle = toggleArray[static_cast<std::size_t>(index)].get()) toggle->set_isOn(true);
}
