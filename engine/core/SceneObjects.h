// Destroying objects and finding components across every loaded scene (the active one and the
// kept objects). They take a GameObject only by pointer, so a caller needs no GameObject.h.
#pragma once

#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Deferred to the end of the frame: OnDisable (when it was enabled and active) then OnDestroy,
// parents before children.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys after `seconds` of scaled time.
void Destroy(GameObject* object, float seconds);
// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

std::vector<GameObject*> AllRootObjects();
template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

namespace detail {
// The components that are a T, from the type registry, in the order a walk of the scenes
// (active scene first, parents before children, components in order) would meet them.
std::vector<Component*> FindInTreeOrder(const std::type_info& type, bool (*isA)(const Component*),
                                        bool includeInactive, bool firstOnly);
}  // namespace detail

template <class T>
T* FindObjectOfType(bool includeInactive) {
    auto found = detail::FindInTreeOrder(typeid(T), &detail::IsA<T>, includeInactive, true);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (Component* c : detail::FindInTreeOrder(typeid(T), &detail::IsA<T>, includeInactive, false))
        found.push_back(dynamic_cast<T*>(c));
    return found;
}

}  // namespace engine
