// Slider: a value between minValue and maxValue (whole numbers only if wholeNumbers) that the
// player sets by pressing or dragging along it. The fill rectangle stretches from the start of
// its parent to the value (a filled image takes the value as its fillAmount instead); the
// handle rectangle sits at the value inside its parent. No keyboard stepping.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void set_value(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void set_normalizedValue(float value);
    float minValue() const { return minValue_; }
    void set_minValue(float value);
    float maxValue() const { return maxValue_; }
    void set_maxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool value);
    Direction direction() const { return direction_; }
    void set_direction(Direction direction);
    RectTransform* fillRect() const { return fillRect_.get(); }
    void set_fillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void set_handleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void UpdateVisuals() const;
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const;
    bool reversed() const;

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
