#include "Managers/OrderManager.h"

#include "Managers/SaveManager.h"

void OrderManager::Start() {
    // Visitors wait for the tutorial's own call. Read here, once the save is loaded.
    if (SaveManager::IsGuideRunning()) {
        customState = -1;
        tradeState = -1;
    }
}

void OrderManager::GenerateCustomer(int type, int goods, int goodsMax, GainsType gtype) {
    StateOf(type) = 1;
    VisitorOf(type) = Visitor{goods, goodsMax, gtype, false};
}

void OrderManager::GenerateCustomerInCashier(int type, int goods, GainsType gtype) {
    StateOf(type) = 1;
    VisitorOf(type) = Visitor{goods, goods, gtype, true};
}

void OrderManager::RestoreWorker(float secondsLeft) {
    if (secondsLeft <= 0) return;
    workerTime = secondsLeft;
    workerState = 0;
}
