#include "Home/CropOffice.h"

#include "Home/IslandRoster.h"

void CropOffice::Awake() { IslandRoster::Current().cropOffice = this; }

void CropOffice::Start() { InitProduction(); }

void CropOffice::InitProduction() {
    gatherTime = 16 - 0.5f * static_cast<float>(speedLv);
    // The exponent in single precision, as the pay table was tuned with it.
    const float exponent = 0.1f * static_cast<float>(speedLv) + 1;
    pence = engine::BigDecimal::Pow(20, exponent);
    slimeCdTime = 110 - 5 * static_cast<float>(cdLv);
}
