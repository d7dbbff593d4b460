/*
 * Keeps the hand-off object alive across scene loads once it starts.
 */
#include "Managers/FabManager.h"

#include "engine/core/SceneObjects.h"

void FabManager::Start() { engine::DontDestroyOnLoad(gameObject()); }
