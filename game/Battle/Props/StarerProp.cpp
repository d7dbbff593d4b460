/*
 * Stars 1 to 19 only raise the shared count; the 20th shows the total and sets it back to zero.
 */
#include "Battle/Props/StarerProp.h"

#include "Battle/HealthUIManager.h"
#include "Battle/PlayerController.h"

void StarerProp::PickUp() {
    HealthUIManager* counter = HealthUIManager::Instance();
    if (!counter || ++counter->starerAddUp < kAnnounceAt) return;
    if (UnitNumbers* numbers = UnitNumbers::Instance()) numbers->ShowProp(kGainType, counter->starerAddUp, Hero());
    counter->starerAddUp = 0;
}
