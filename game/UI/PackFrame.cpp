/*
 * Stores the chosen tab and, for index 1, calls CheckTrippleDayAtk.
 */
#include "UI/PackFrame.h"

#include "Managers/LayerHomeManager.h"

void PackFrame::ChangeTab(int index) {
    tab = index;
    if (index != 1) return;
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->CheckTrippleDayAtk();
}
