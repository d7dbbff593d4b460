/*
 * Init enlarges the coin for its drop and rest; the shared flight sets the scale back to one.
 */
#include "Battle/Props/CopperProp.h"

#include "Battle/GameManager.h"
#include "engine/core/Transform.h"

void CopperProp::Init() {
    Prop::Init();
    transform()->set_localScale(engine::Vector3::one() * kShownSize);
}

void CopperProp::PickUp() {
    if (GameManager* game = GameManager::Instance()) ++game->penceNum;
}
