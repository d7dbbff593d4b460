#include "Managers/ClothManager.h"

void ClothManager::Start() { engine::DontDestroyOnLoad(gameObject()); }
