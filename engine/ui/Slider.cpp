/*
 * Converts between a value, its 0..1 place in the range and the anchors of the fill and handle.
 * New values go through Set, which clamps, stores, redraws and then notifies; a press or drag
 * becomes a normalized position and takes the same path. Setters for the range also redraw
 * themselves, because Set returns early when the value stays the same.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Image.h"

namespace engine {

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

float Slider::Clamped(float value) const {
    float v = Mathf::Clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

float Slider::normalizedValue() const {
    // A range with no length has no position to derive, so it reads as 0.
    return Mathf::Approximately(minValue_, maxValue_) ? 0.f : Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::set_normalizedValue(float value) { set_value(Mathf::Lerp(minValue_, maxValue_, value)); }

void Slider::set_minValue(float value) {
    minValue_ = value;
    Set(value_, true);
    // The position can move while the value does not: 5 in 0..10 stands at 0.5, but once the
    // minimum is 5 it stands at 0.
    UpdateVisuals();
}

void Slider::set_maxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_direction(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::set_fillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    float clamped = Clamped(value);
    // Comparing after the clamp keeps listeners quiet while a drag goes on past the end or stays
    // on the same whole number.
    if (clamped == value_) return;
    value_ = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() const {
    float t = normalizedValue();
    int i = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 anchorMin = Vector2::zero(), anchorMax = Vector2::one();
        Image* image = fill->GetComponent<Image>();
        // A filled image keeps anchors spanning its parent and shows t as its amount. Otherwise
        // one anchor moves: t = 0.25 spans 0..0.25, or 0.75..1 when reversed.
        if (image && image->type == Image::Type::Filled) image->set_fillAmount(t);
        else if (reversed()) anchorMin[i] = 1 - t;
        else anchorMax[i] = t;
        fill->set_anchorMin(anchorMin);
        fill->set_anchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 anchorMin = Vector2::zero(), anchorMax = Vector2::one();
        // Equal anchors pin the handle to one point along the axis, while across it the handle's
        // anchors still span the parent.
        anchorMin[i] = anchorMax[i] = reversed() ? 1 - t : t;
        handle->set_anchorMin(anchorMin);
        handle->set_anchorMax(anchorMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // Where along the handle's (else the fill's) parent the pointer is.
    RectTransform* area = handleRect_ ? handleRect_->parentRect() : fillRect_ ? fillRect_->parentRect() : nullptr;
    if (!area) return;
    Rect rect = area->rect();
    if (rect.size()[axis()] <= 0) return;
    Vector2 local;
    if (!CanvasSpace::ScreenPointToLocalPoint(*area, eventData.position, local)) return;
    // Subtracting the rectangle's position measures from its low edge: position -100, size 200 and
    // local 50 give 0.75, or 0.25 once reversed. The clamp holds pointers beyond either end.
    float t = Mathf::Clamp01((local[axis()] - rect.position()[axis()]) / rect.size()[axis()]);
    set_normalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base makes its own interactable check but returns nothing, so it is tested here too
    // before the value may move.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    // Brings the stored value into range without telling listeners; the redraw follows separately
    // because an unchanged value skips the one in Set.
    Set(value_, false);
    UpdateVisuals();
}

}  // namespace engine
