/*
 * Moves the object up by frame time and wraps it by subtraction, so overshoot past the top carries
 * over: 4.6 becomes -1.9.
 */
#include "Tools/ExhibitionGrid.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ExhibitionGrid::Update() {
    engine::Vector3 position = transform()->position();
    position.y += speed * engine::Time::deltaTime();
    if (position.y > kTopHeight) position.y -= kDrop;
    transform()->set_position(position);
}
