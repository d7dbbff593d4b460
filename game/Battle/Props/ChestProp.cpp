/*
 * Reports a gain of one for the hero through UnitNumbers.
 */
#include "Battle/Props/ChestProp.h"

#include "Battle/PlayerController.h"

void ChestProp::PickUp() {
    if (UnitNumbers* numbers = UnitNumbers::Instance()) numbers->ShowProp(kGainType, 1, Hero());
}
