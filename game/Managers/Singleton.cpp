#include "Managers/Singleton.h"

#include "engine/core/GameObject.h"

void singleton_detail::DestroyObjectOf(engine::Component& manager) { engine::Destroy(manager.gameObject()); }
