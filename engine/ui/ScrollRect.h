// ScrollRect: a scroll view. Dragging moves `content` inside `viewport` (the scroll view's own
// rectangle when unset), horizontally and/or vertically. Beyond the content's edges Elastic
// lets it stretch with growing resistance and springs back (elasticity is the spring's time),
// Clamped stops it at the edges, Unrestricted lets it go. Released, it keeps moving at the drag's
// velocity slowed by decelerationRate (the fraction of speed left after a second) while inertia
// is on. The wheel scrolls by scrollSensitivity per unit. Positions are the content's anchored
// position; normalized positions run 0..1 from the left and from the bottom. Drags of children
// that do not take drags themselves reach the scroll view; a disabled scroll view takes none.
// Moving and springing run on unscaled time in the late update. There are no scrollbars.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    UiEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vector2::zero(); }

    Vector2 normalizedPosition();
    void set_normalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() { return NormalizedPosition(0); }
    void set_horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() { return NormalizedPosition(1); }
    void set_verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    Role uiRole() const override { return Role::ScrollRect; }
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };

    RectTransform* viewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(float value, int axis);
    void EnsureLayoutHasRebuilt();
    void UpdatePrevData();

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Bounds viewBounds_, contentBounds_;
    Bounds prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrevData_ = false;
};

}  // namespace engine
