/*
 * Tells whether a warehouse takes a goods kind; an empty list takes none.
 */
#include "Home/GainsHolders.h"

#include <algorithm>

bool GainsWareHouse::Stores(GainsType type) const {
    return std::find(storageTypes.begin(), storageTypes.end(), type) != storageTypes.end();
}
