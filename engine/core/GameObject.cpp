/*
 * Keeps the tree of objects: each is owned by its parent's list of children or, as a root, by its
 * scene's list, and stores its own index there. Moves go through DetachFromOwner and AttachTo,
 * which hand the owning pointer over and keep the stored indices in step with the lists. A change
 * of parent or of the active flag then refreshes activity down the tree and lets the lifecycle
 * react. Destruction on request is queued with the lifecycle, and searches by type order the
 * registry's finds by place in the tree.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The least room a list of children grows to: a carrier's bag or a machine's stack, which gain and
// lose children all through play, then fills without growing again.
constexpr std::size_t kChildrenRoom = 16;
// Any live object may be dropped loose as a root (a token falling from a bag), so a scene's list
// of roots keeps room for all of them: made when objects are made, never in a steady frame.
std::size_t liveObjects = 0;
}  // namespace

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    ++liveObjects;
    // This object is already counted: with room for 16, the 17th live object asks for 34.
    if (scene && scene->roots_.capacity() < liveObjects) scene->roots_.reserve(2 * liveObjects);
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->transform_ = transform_;
    // The transform skips AttachComponent and is wired up by hand, which makes it the first
    // component of every object.
    components_.push_back(std::move(transform));
    Engine::Current().types().Add(transform_, typeid(Transform));
}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
    --liveObjects;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Scene* scene = parent ? parent->scene_ : &Engine::Current().scenes().activeScene();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), scene));
    GameObject* raw = object.get();
    // The constructor already set the scene, so AttachTo has no subtree to walk. The active flag
    // is then set directly, without telling the lifecycle.
    raw->AttachTo(parent, scene, std::move(object));
    raw->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    return raw;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::AttachComponent(Component* component, const std::type_info& type, int executionOrder,
                                 unsigned callbacks, Component::StateCopier copyState) {
    component->gameObject_ = this;
    component->transform_ = transform_;
    Engine::Current().types().Add(component, type);
    component->executionOrder_ = executionOrder;
    component->callbacks_ = callbacks;
    // Gathers the callback bits of the components attached to this object.
    componentCallbacks_ |= callbacks;
    component->copyState_ = copyState;
    // Comes last, so that the lifecycle meets a component whose owner, order and callbacks are
    // already set.
    Engine::Current().lifecycle().Sync(component);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // Flags first for the whole tree, callbacks after, so every callback sees a settled tree. The
    // changed objects go on a stack shared by nested calls (a callback may activate others), so
    // recycling pooled objects allocates nothing once the stack has grown.
    static std::vector<Ref<GameObject>> changed;
    // Each call works on its own stretch of the stack. If this one fills entries 0 to 2, a nested
    // call starts at 3 and shrinks the stack back to 3 before returning.
    const std::size_t first = changed.size();
    ForEachInTree([&](GameObject& o) {
        // Reads the parent's flag, so the walk has to reach a parent before its children.
        bool now = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
        if (now != o.activeInHierarchy_) {
            o.activeInHierarchy_ = now;
            changed.emplace_back(&o);
        }
    });
    const std::size_t end = changed.size();
    Lifecycle& lifecycle = Engine::Current().lifecycle();
    for (std::size_t k = first; k < end; ++k) {
        // An earlier callback may have destroyed this object, in which case its Ref gives null and
        // the entry is skipped.
        GameObject* o = changed[k].get();
        if (!o) continue;
        // Index loop: a callback may add components to its own object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) lifecycle.Sync(o->components_[i].get());
    }
    changed.resize(first);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

// Follows child names separated by slashes: "a/b" is the child b of the child a. An empty path
// gives this object, and a trailing slash changes nothing. Among children of the same name the
// first is taken, with no return to the others if the rest of the path fails.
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

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// Covers from up to but not including to, and stops at the end of the list.
void GameObject::Renumber(std::vector<std::unique_ptr<GameObject>>& siblings, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < siblings.size(); ++i) siblings[i]->siblingIndex_ = static_cast<int>(i);
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    int from = siblingIndex_;
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The index holds after the erase too: moving B from 1 to 3 in A B C D E leaves A C D E, and
    // inserting at 3 gives A C D B E.
    siblings.insert(siblings.begin() + to, std::move(self));
    // Only the stretch between the two places has shifted, here indices 1 to 3.
    Renumber(siblings, static_cast<std::size_t>(std::min(from, to)), static_cast<std::size_t>(std::max(from, to)) + 1);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Hands ownership to the caller, who must attach the object again or it is destroyed. The scene is
// left as it was, for AttachTo to compare.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // The list is found through the parent, so it must be fetched before the parent is cleared.
    auto& siblings = Siblings();
    const auto at = static_cast<std::size_t>(siblingIndex_);
    std::unique_ptr<GameObject> self = std::move(siblings[at]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
    Renumber(siblings, at, siblings.size());
    parent_ = nullptr;
    siblingIndex_ = -1;
    return self;
}

void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self) {
    parent_ = parent;
    auto& siblings = parent ? parent->children_ : scene->roots_;
    siblingIndex_ = static_cast<int>(siblings.size());
    // An empty list without room goes straight to 16 and a full one of 16 to 32.
    if (siblings.size() == siblings.capacity()) siblings.reserve(std::max(kChildrenRoom, 2 * siblings.size()));
    siblings.push_back(std::move(self));
    // The subtree is walked only when the object crosses into another scene. Activity is not
    // touched here; callers that change the parent refresh it themselves.
    if (scene_ != scene) SetSceneRecursive(scene);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    ForEachInTree([scene](GameObject& o) { o.scene_ = scene; });
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // IsChildOf counts the object itself, so this refuses both its own subtree and itself as a
    // parent, either of which would close a loop.
    if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
    // The world pose is read while the old parent still applies; after the move it could no longer
    // be worked out.
    Vector3 position = transform_->position();
    Quaternion rotation = transform_->rotation();
    Vector3 scale = transform_->lossyScale();
    // With no new parent the object becomes a root of the scene it is already in.
    Scene* scene = parent ? parent->scene_ : scene_;
    AttachTo(parent, scene, DetachFromOwner());
    transform_->MarkWorldStale();
    if (worldPositionStays) {
        transform_->set_position(position);
        transform_->set_rotation(rotation);
        Vector3 parentScale = parent ? parent->transform_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of 0 has no
        // such answer, so the world value is kept as it is.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_->set_localScale(Vector3(divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                                           divide(scale.z, parentScale.z)));
    }
    // The new parent's activity may differ from the old one's; this runs last so that callbacks
    // see the final pose.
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
    // The timer belongs to the object's handle and the call holds only a Ref, so an object that
    // has gone by then gives null, which Destroy ignores. Asked for 3 seconds at scaled time 5, it
    // is due at 8.
    engine.timers().Add(object->handle(), "__Destroy", [ref] { Destroy(ref.get()); },
                        engine.time().time + seconds, 0);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->root();
    Scene& kept = Engine::Current().scenes().keptScene();
    if (root->scene() == &kept) return;
    // The whole tree moves, not just the given object. It was a root and stays one, so its
    // activity needs no refresh.
    root->AttachTo(nullptr, &kept, root->DetachFromOwner());
}

namespace detail {

// Starts from the registry's list of matches rather than walking the scenes, then gives each match
// a path of numbers whose order is that of a depth-first walk. The active scene comes first.
std::vector<Component*> FindInTreeOrder(const std::type_info& type, bool (*isA)(const Component*),
                                        bool includeInactive, bool firstOnly) {
    Engine& engine = Engine::Current();
    std::vector<Component*> found;
    engine.types().Collect(type, isA, found);
    const Scene* active = &engine.scenes().activeScene();
    // Where a walk would meet a component: its scene, the sibling index of each object from the
    // root down, then its index among its object's components, below every child's index.
    struct Placed {
        std::vector<int> path;
        Component* component;
    };
    std::vector<Placed> placed;
    placed.reserve(found.size());
    for (Component* c : found) {
        const GameObject* o = c->gameObject();
        if (!includeInactive && !o->activeInHierarchy()) continue;
        Placed p{{}, c};
        const auto& components = o->components();
        const auto index = std::find_if(components.begin(), components.end(),
                                        [c](const std::unique_ptr<Component>& each) { return each.get() == c; });
        // Counting up from the least int puts an object's components before its children, whose
        // indices start at 0, and keeps them in their own order.
        p.path.push_back(std::numeric_limits<int>::min() + static_cast<int>(index - components.begin()));
        for (; o->parent(); o = o->parent()) p.path.push_back(o->GetSiblingIndex());
        p.path.push_back(o->GetSiblingIndex());
        p.path.push_back(o->scene() == active ? 0 : 1);
        // The path was gathered from the component upwards. Component 1 of child 2 of root 1 in
        // the active scene now reads 0, 1, 2, least int plus 1.
        std::reverse(p.path.begin(), p.path.end());
        placed.push_back(std::move(p));
    }
    auto earlier = [](const Placed& a, const Placed& b) { return a.path < b.path; };
    found.clear();
    if (firstOnly) {
        // One pass finds the earliest, without sorting the rest.
        if (!placed.empty()) found.push_back(std::min_element(placed.begin(), placed.end(), earlier)->component);
        return found;
    }
    std::sort(placed.begin(), placed.end(), earlier);
    for (const Placed& p : placed) found.push_back(p.component);
    return found;
}

}  // namespace detail

// Lists the active scene's roots before the kept ones, the same scene order FindInTreeOrder uses.
std::vector<GameObject*> AllRootObjects() {
    SceneManager& scenes = Engine::Current().scenes();
    std::vector<GameObject*> roots = scenes.activeScene().GetRootGameObjects();
    std::vector<GameObject*> kept = scenes.keptScene().GetRootGameObjects();
    roots.insert(roots.end(), kept.begin(), kept.end());
    return roots;
}

}  // namespace engine
