// GameObject: a named node of a scene with a tag, a layer, an active flag, ordered children and
// components. Every object has a Transform. Objects are owned by their parent (or their scene
// when they are roots) and are freed only at the end of a frame (Destroy is deferred), so a
// callback may destroy anything, itself included, while the engine iterates.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/AddComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObjects.h"

namespace engine {

class Prefab;
class Scene;
class Transform;

class GameObject : public Object {
public:
    // Creates an active object as a root of the active scene, or as the last child of `parent`.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    GameObject* root();

    // Children in sibling order.
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // Path of child names below this object, "a/b/c"; inactive children are searched too.
    GameObject* Find(std::string_view path) const;
    int GetSiblingIndex() const { return siblingIndex_; }
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Null parent makes the object a root of its scene. With worldPositionStays the world pose is
    // kept, otherwise the local one.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    // Depth first, parents before children, components in the order they were added.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether a component ever added here overrides the callback (removing one keeps the mark).
    bool AnyComponentOverrides(Component::Callback callback) const { return (componentCallbacks_ & callback) != 0; }

    // The template this object was built from, if any (used to copy live objects).
    const Prefab* sourcePrefab() const { return sourcePrefab_; }

    // Visits this object and every descendant, parents first.
    template <class Fn> void ForEachInTree(Fn&& fn);

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class Prefab;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);
    friend GameObject* Instantiate(const GameObject&, GameObject*);
    friend void detail::Attach(GameObject&, std::unique_ptr<Component>, const std::type_info&, int, unsigned,
                               void (*)(Component&, const Component&));

    GameObject(std::string name, Scene* scene);
    void AttachComponent(Component* component, const std::type_info& type, int executionOrder, unsigned callbacks,
                         Component::StateCopier copyState);
    std::unique_ptr<GameObject> DetachFromOwner();
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    // Brings the cached sibling indices of [from, to) in line with their places.
    static void Renumber(std::vector<std::unique_ptr<GameObject>>& siblings, std::size_t from, std::size_t to);
    void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self);
    void SetSceneRecursive(Scene* scene);
    void RefreshActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;  // Destroy was called; it happens at the end of the frame
    bool destroyed_ = false;      // its destruction callbacks ran
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    int siblingIndex_ = -1;  // place among the parent's children (or the scene's roots)
    Transform* transform_ = nullptr;
    const Prefab* sourcePrefab_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    unsigned componentCallbacks_ = 0;  // the union of the components' Component::Callback marks
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    return engine::AddComponent<T>(*this, std::forward<Args>(args)...);
}

template <class T>
T* GameObject::GetComponent() const {
    return detail::FirstOf<T>(components_);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = detail::As<T>(c.get())) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    return engine::GetComponentInParent<T>(*this);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return engine::GetComponentInChildren<T>(*this, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    const_cast<GameObject*>(this)->ForEachInTree([&](GameObject& o) {
        if (!includeInactive && !o.activeInHierarchy_) return;
        for (const auto& c : o.components_)
            if (auto* t = detail::As<T>(c.get())) found.push_back(t);
    });
    return found;
}

template <class Fn>
void GameObject::ForEachInTree(Fn&& fn) {
    fn(*this);
    // Index loop: fn may add children to the objects it visits.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(fn);
}

}  // namespace engine
