// KindOf<T>(component): the component as a T when it is one, as dynamic_cast answers, with the
// answer kept per concrete class. Painters ask this of every component every frame, and a
// failed dynamic_cast walks the class tree comparing type names; a kept answer is a short scan
// of the classes seen so far. T must be a class derived from Component (no virtual bases).
#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

template <class T>
const T* KindOf(const Component* component) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!component) return nullptr;
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*component);
    for (const auto& [seen, isT] : known)
        if (seen == type) return isT ? static_cast<const T*>(component) : nullptr;
    const T* cast = dynamic_cast<const T*>(component);
    known.emplace_back(type, cast != nullptr);
    return cast;
}

template <class T>
T* KindOf(Component* component) {
    return const_cast<T*>(KindOf<T>(static_cast<const Component*>(component)));
}

}  // namespace engine
