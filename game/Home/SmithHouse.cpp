#include "Home/SmithHouse.h"

#include "Managers/SaveManager.h"
#include "engine/core/Clock.h"

void SmithHouse::SetStage(int value) {
    stage = value;
    if (SaveManager* save = SaveManager::Instance()) save->smithMeta.stage = value;
}

// Ticket production counts from now.
void SmithHouse::OnBuilt() {
    if (SaveManager* save = SaveManager::Instance()) save->smithMeta.ticketTime = engine::Clock::Current().Now();
}
