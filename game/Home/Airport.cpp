#include "Home/Airport.h"

#include "Managers/SaveManager.h"

void Airport::SetStage(int value) {
    stage = value;
    if (SaveManager* save = SaveManager::Instance()) save->airportData.stage = value;
}
