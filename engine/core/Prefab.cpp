#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"

namespace engine {

void Prefab::BuildInto(GameObject& root) const {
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

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    Lifecycle::CreationScope scope;
    GameObject* root = GameObject::Create(original.name() + "(Clone)", parent);
    if (const Prefab* prefab = original.sourcePrefab()) prefab->BuildInto(*root);
    return root;
}

}  // namespace engine
