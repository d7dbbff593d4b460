/*
 * Builds trees by running a prefab's builder, and copies a live object by running that builder
 * again and laying the original's state over the result. The copy's steps depend on their order:
 * rebuild, pair up the two trees, copy fields with references remapped, then set switches, tags,
 * layers, poses and active flags. Each Instantiate declares its creation scope first, so it closes
 * last, after the state is in place.
 */
#include "engine/core/Prefab.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"

namespace engine {

void Prefab::BuildInto(GameObject& root) const {
    // Copying a live object follows this pointer to run the builder again, so the prefab must
    // outlive the objects built from it.
    root.sourcePrefab_ = this;
    if (builder_) builder_(root);
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent, bool instantiateInWorldSpace) {
    Lifecycle::CreationScope scope;
    GameObject* root = GameObject::Create(prefab.name() + "(Clone)", parent);
    prefab.BuildInto(*root);
    if (parent && instantiateInWorldSpace) {
        // The builder's local pose is meant as a world pose.
        Transform* t = root->transform();
        // With an unrotated, unscaled parent at x = 10 and a builder pose of x = 3, the root ends
        // at world x = 3, not 13.
        Vector3 p = t->localPosition();
        Quaternion q = t->localRotation();
        t->set_position(p);
        t->set_rotation(q);
    }
    return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
    Lifecycle::CreationScope scope;
    GameObject* root = Instantiate(prefab, parent);
    root->transform()->SetPositionAndRotation(position, rotation);
    return root;
}

namespace {

// The objects and components the original shares with its rebuilt copy: children by index while
// the names agree, components by index while the classes agree.
struct TreePairs {
    std::vector<std::pair<const GameObject*, GameObject*>> objects;
    std::vector<std::pair<const Component*, Component*>> components;
    Object::CopyRemap remap;

    void Collect(const GameObject& from, GameObject& to) {
        objects.emplace_back(&from, &to);
        remap.Add(from, to);
        const auto& a = from.components();
        const auto& b = to.components();
        // Pairing stops at the first mismatch: classes A, B, C against A, C pair only A, even
        // though both hold a C.
        for (std::size_t i = 0; i < a.size() && i < b.size() && typeid(*a[i]) == typeid(*b[i]); ++i) {
            components.emplace_back(a[i].get(), b[i].get());
            remap.Add(*a[i], *b[i]);
        }
        for (int i = 0; i < from.childCount() && i < to.childCount(); ++i) {
            const GameObject* child = from.GetChild(i);
            if (child->name() != to.GetChild(i)->name()) break;
            Collect(*child, *to.GetChild(i));
        }
    }
};

}  // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    Lifecycle::CreationScope scope;
    GameObject* root = GameObject::Create(original.name() + "(Clone)", parent);
    if (const Prefab* prefab = original.sourcePrefab()) prefab->BuildInto(*root);
    TreePairs pairs;
    pairs.Collect(original, *root);
    {
        // The map must be complete before this scope opens, since a field may refer to an object
        // that comes later in the tree. The scope ends with the copying, so later Ref copies keep
        // their targets.
        Object::CopyRemap::Scope remapping(pairs.remap);
        for (auto [from, to] : pairs.components)
            if (to->copyState_) to->copyState_(*to, *from);
    }
    for (auto [from, to] : pairs.components)
        if (auto* behaviour = dynamic_cast<Behaviour*>(to))
            behaviour->set_enabled(static_cast<const Behaviour*>(from)->enabled());
    for (auto [from, to] : pairs.objects) {
        to->set_tag(from->tag());
        to->set_layer(from->layer());
        Transform* pose = to->transform();
        pose->set_localPosition(from->transform()->localPosition());
        pose->set_localRotation(from->transform()->localRotation());
        pose->set_localScale(from->transform()->localScale());
        to->SetActive(from->activeSelf());
    }
    return root;
}

}  // namespace engine
