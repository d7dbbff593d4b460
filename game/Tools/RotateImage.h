// A drag-to-rotate control: while the pointer pressed on it is held, its horizontal movement turns
// `obj` about its own vertical axis; let go, the turn eases out by `speedAdd` a frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventData.h"

class RotateImage : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // The pointer's horizontal axis reads a tenth of the pixels it moved in the frame, as a mouse
    // axis does; the default speed is tuned to that.
    static constexpr float kAxisPerPixel = 0.1f;

    engine::Ref<engine::Transform> obj;  // the object turned
    float m_fDeltaX = 0;
    float m_fSpeed = 500;
    float speedAdd = 10;
    bool isClick = false;

    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    // Pixels the pointer that pressed this control moved across this frame.
    float PointerMoveX() const;

    int pointerId_ = 0;
};
