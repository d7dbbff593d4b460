/*
 * Looks on the parent object for a refine machine and a mine office; without a parent both stay
 * empty.
 */
#include "Home/UpgradeTrigger.h"

#include "Home/CropOffice.h"
#include "Home/RefineMachine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void UpgradeTrigger::Awake() {
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    refiner = parent->gameObject()->GetComponent<RefineMachine>();
    office = parent->gameObject()->GetComponent<CropOffice>();
}
