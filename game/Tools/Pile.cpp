/*
 * Toggles the index between 0 and 1, then activates that child and deactivates every other one.
 */
#include "Tools/Pile.h"

#include "engine/core/GameObject.h"

void Pile::ChangePile() {
    index = index == 0 ? 1 : 0;
    for (int i = 0; i < gameObject()->childCount(); ++i) gameObject()->GetChild(i)->SetActive(i == index);
}
