#include "Home/UpgradeTrigger.h"

#include "Home/RefineMachine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void UpgradeTrigger::Awake() {
    if (engine::Transform* parent = transform()->parent()) refiner = parent->gameObject()->GetComponent<RefineMachine>();
}
