#include "Home/GemMerchant.h"

#include "Managers/HomeManager.h"

void GemMerchant::Init() {
    const HomeManager* home = HomeManager::Instance();
    state = home && home->isNoAd ? 1 : -1;
}

void GemMerchant::DoReady() { isReady = true; }
