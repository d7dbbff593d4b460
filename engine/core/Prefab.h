// Prefab: a named factory that builds an object tree, standing in for an editor-authored
// template. Instantiate builds a copy inside one creation scope, so the builder can wire fields
// before any Awake runs; the copy is named after the template with "(Clone)" appended.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class GameObject;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    const std::string& name() const { return name_; }

    // Builds the tree with the given root object (no scope, no renaming): for scene builders that
    // place a template's content directly.
    void BuildInto(GameObject& root) const;

private:
    friend GameObject* Instantiate(const Prefab&, GameObject*, bool);
    std::string name_;
    Builder builder_;
};

// The copy is a root of the active scene unless a parent is given.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr,
                        bool instantiateInWorldSpace = false);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);
// Copies a live object in its current state; the copy is named "<original's name>(Clone)".
// The template is rebuilt first (so the builder wires the copy's own callbacks), then the state
// of the original is laid over it before any Awake of the copy runs: of every object the tree
// has in common with the template, the tag, layer, active flag and local pose; of every
// behaviour its enabled switch; and every field of classes that declare
// `static constexpr bool copiesLiveState = true` (declare it only where each field, the bases'
// included, is plain state). References among those fields that point into the original's tree
// point into the copy's; other references, raw pointers and callbacks are copied as they are.
// Children or components the original gained after it was built are not copied. An object not
// made from a template gives an empty object of that name with the root's state.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace engine
