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

#include "engine/core/Component.h"
#include "engine/core/KindOf.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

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

// Deferred to the end of the frame: OnDisable (when it was enabled and active) then OnDestroy,
// parents before children.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys after `seconds` of scaled time.
void Destroy(GameObject* object, float seconds);
// Keeps the object's root alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Scene-wide lookups over every loaded scene (the active one and the kept objects).
std::vector<GameObject*> AllRootObjects();
template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

namespace detail {
// The components that are a T, from the type registry, in the order a walk of the scenes
// (active scene first, parents before children, components in order) would meet them.
std::vector<Component*> FindInTreeOrder(const std::type_info& type, bool (*isA)(const Component*),
                                        bool includeInactive, bool firstOnly);
template <class T>
bool IsA(const Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}
// The component as a T, as dynamic_cast answers. Lookups by type run many times a frame and a
// failed cast compares class names, so for component classes the answer is kept per class.
template <class T>
T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) return KindOf<T>(c);
    else return dynamic_cast<T*>(c);
}
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::executionOrder; }) return T::executionOrder;
    else return 0;
}
// A per-frame or trigger callback is sent only when the concrete class overrides it.
template <class T>
constexpr unsigned CallbacksOf() {
    using Trigger = void (Component::*)(Collider*);
    unsigned mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>) mask |= Component::kTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Trigger>) mask |= Component::kTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Trigger>) mask |= Component::kTriggerExit;
    return mask;
}
template <class T>
void CopyStateOf(Component& to, const Component& from) {
    static_cast<T&>(to) = static_cast<const T&>(from);
}
template <class T>
constexpr auto StateCopierOf() {
    if constexpr (requires { requires T::copiesLiveState; }) return &CopyStateOf<T>;
    else return static_cast<void (*)(Component&, const Component&)>(nullptr);
}
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    components_.push_back(std::move(component));
    AttachComponent(raw, typeid(T), detail::ExecutionOrderOf<T>(), detail::CallbacksOf<T>(), detail::StateCopierOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = detail::As<T>(c.get())) return t;
    return nullptr;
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
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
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

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
