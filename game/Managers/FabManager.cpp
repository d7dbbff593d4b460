#include "Managers/FabManager.h"

void FabManager::Start() { engine::DontDestroyOnLoad(gameObject()); }
