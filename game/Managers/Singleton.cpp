/*
 * Destroys the whole object that carries the manager, not just the component.
 */
#include "Managers/Singleton.h"

#include "engine/core/SceneObjects.h"

void singleton_detail::DestroyObjectOf(engine::Component& manager) { engine::Destroy(manager.gameObject()); }
