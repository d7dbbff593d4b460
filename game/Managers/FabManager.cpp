#include "Managers/FabManager.h"

#include "engine/core/GameObject.h"

void FabManager::Start() { engine::DontDestroyOnLoad(gameObject()); }
