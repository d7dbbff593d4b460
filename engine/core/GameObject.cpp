#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Scene* scene = parent ? parent->scene_ : &Engine::Current().scenes().activeScene();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), scene));
    GameObject* raw = object.get();
    raw->AttachTo(parent, scene, std::move(object));
    raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    return raw;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::AttachComponent(Component* component, int executionOrder, unsigned callbacks,
                                 Component::StateCopier copyState) {
    component->gameObject_ = this;
    component->executionOrder_ = executionOrder;
    component->callbacks_ = callbacks;
    component->copyState_ = copyState;
    Engine::Current().lifecycle().Sync(component);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // Flags first for the whole tree, callbacks after, so every callback sees a settled tree.
    std::vector<Ref<GameObject>> changed;
    ForEachInTree([&](GameObject& o) {
        bool now = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
        if (now != o.activeInHierarchy_) {
            o.activeInHierarchy_ = now;
            changed.emplace_back(&o);
        }
    });
    Lifecycle& lifecycle = Engine::Current().lifecycle();
    for (auto& ref : changed) {
        GameObject* o = ref.get();
        if (!o) continue;
        // Index loop: a callback may add components to its own object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) lifecycle.Sync(o->components_[i].get());
    }
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self) {
    parent_ = parent;
    auto& siblings = parent ? parent->children_ : scene->roots_;
    siblings.push_back(std::move(self));
    if (scene_ != scene) SetSceneRecursive(scene);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    ForEachInTree([scene](GameObject& o) { o.scene_ = scene; });
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
    Vector3 position = transform_->position();
    Quaternion rotation = transform_->rotation();
    Vector3 scale = transform_->lossyScale();
    Scene* scene = parent ? parent->scene_ : scene_;
    AttachTo(parent, scene, DetachFromOwner());
    if (worldPositionStays) {
        transform_->set_position(position);
        transform_->set_rotation(rotation);
        Vector3 parentScale = parent ? parent->transform_->lossyScale() : Vector3::one();
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_->set_localScale(Vector3(divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                                           divide(scale.z, parentScale.z)));
    }
    RefreshActiveInHierarchy();
}

void Destroy(GameObject* object) {
    if (object) Engine::Current().lifecycle().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component) Engine::Current().lifecycle().QueueDestroy(component);
}

void Destroy(GameObject* object, float seconds) {
    if (!object) return;
    Engine& engine = Engine::Current();
    Ref<GameObject> ref(object);
    engine.timers().Add(object->handle(), "__Destroy", [ref] { Destroy(ref.get()); },
                        engine.time().time + seconds, 0);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->root();
    Scene& kept = Engine::Current().scenes().keptScene();
    if (root->scene() == &kept) return;
    root->AttachTo(nullptr, &kept, root->DetachFromOwner());
}

std::vector<GameObject*> AllRootObjects() {
    SceneManager& scenes = Engine::Current().scenes();
    std::vector<GameObject*> roots = scenes.activeScene().GetRootGameObjects();
    std::vector<GameObject*> kept = scenes.keptScene().GetRootGameObjects();
    roots.insert(roots.end(), kept.begin(), kept.end());
    return roots;
}

}  // namespace engine
