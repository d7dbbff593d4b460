// The path the UI driver finds an object by, for objects a test holds rather than names.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace test {

inline std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace test
