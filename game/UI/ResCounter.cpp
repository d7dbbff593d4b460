/*
 * Writes the amount in short form and switches the plus button, skipping either part when unset.
 */
#include "UI/ResCounter.h"

#include "Tools/Number.h"
#include "engine/core/GameObject.h"

void ResCounter::Show(const engine::BigDecimal& amount) {
    if (txtCount) txtCount->set_text(Number::Numdispose(amount));
}

void ResCounter::ShowPlus(bool shown) {
    if (btnPlus) btnPlus->SetActive(shown);
}
