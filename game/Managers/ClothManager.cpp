#include "Managers/ClothManager.h"

void ClothManager::Awake() {
    Singleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
}
