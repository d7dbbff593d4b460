/*
 * Remembers which pointer pressed the control and turns the object by that finger's movement
 * alone, so other touches have no effect.
 */
#include "Tools/RotateImage.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

void RotateImage::OnPointerDown(engine::PointerEventData& eventData) {
    isClick = true;
    pointerId_ = eventData.pointerId;
}

void RotateImage::OnPointerUp(engine::PointerEventData&) { isClick = false; }

float RotateImage::PointerMoveX() const {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.fingerId == pointerId_) return touch.deltaPosition.x;
    }
    return 0;
}

void RotateImage::Update() {
    if (isClick) {
        // At speed 500, 10 pixels in a frame of 0.02 s turn the object 10 degrees; once released,
        // 25 would shrink to 15, 5 and 0.
        m_fDeltaX = PointerMoveX() * kAxisPerPixel * engine::Time::deltaTime() * m_fSpeed;
    } else {
        m_fDeltaX = engine::Mathf::MoveTowards(m_fDeltaX, 0.f, speedAdd);
    }
    if (m_fDeltaX == 0 || !obj) return;
    obj->Rotate(engine::Vector3(0, -m_fDeltaX, 0));
}
