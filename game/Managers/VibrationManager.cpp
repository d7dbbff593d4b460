/*
 * Forwards buzz and cancel requests to the engine's current vibration service, keeping no state.
 */
#include "Managers/VibrationManager.h"

#include "engine/services/Vibration.h"

void VibrationManager::Vibrate(long milliseconds) {
    engine::Vibration::Current().Vibrate(static_cast<int>(milliseconds));
}

void VibrationManager::Cancel() { engine::Vibration::Current().Cancel(); }
