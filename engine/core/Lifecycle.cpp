#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Lifecycle::CreationScope::CreationScope() { Engine::Current().lifecycle().BeginCreation(); }
Lifecycle::CreationScope::~CreationScope() { Engine::Current().lifecycle().EndCreation(); }

void Lifecycle::EndCreation() {
    if (--creationDepth_ > 0) return;
    // Awake/OnEnable of a batch may create more objects outside any scope; those run at once.
    std::vector<Ref<Component>> batch;
    batch.swap(creationQueue_);
    SortByExecutionOrder(batch);
    for (auto& ref : batch)
        if (Component* c = ref.get()) {
            c->creationQueued_ = false;
            Sync(c);
        }
}

void Lifecycle::Sync(Component* c) {
    // Until the end of the frame an object waiting for destruction lives on as usual.
    if (c->destroyed_) return;
    GameObject* o = c->gameObject_;
    bool active = o->activeInHierarchy() && !o->destroyed_;
    if (!c->awoken_) {
        if (!active) return;
        if (creating()) {
            if (!c->creationQueued_) {
                c->creationQueued_ = true;
                creationQueue_.emplace_back(c);
            }
            return;
        }
        c->awoken_ = true;
        c->Awake();
        // Awake may have deactivated or disabled it.
        active = o->activeInHierarchy() && !o->destroyed_;
    }
    bool wanted = active && c->IsEnabledSelf();
    if (wanted && !c->enableDelivered_) Enable(c);
    else if (!wanted && c->enableDelivered_) Disable(c);
    if (!o->activeInHierarchy()) {
        if (auto* b = dynamic_cast<Behaviour*>(c)) Engine::Current().routines().StopAll(b->handle());
    }
}

void Lifecycle::SyncTree(GameObject* root) {
    std::vector<Ref<Component>> all;
    root->ForEachInTree([&](GameObject& o) {
        for (auto& c : o.components_) all.emplace_back(c.get());
    });
    for (auto& ref : all)
        if (Component* c = ref.get()) Sync(c);
}

void Lifecycle::Enable(Component* c) {
    c->enableDelivered_ = true;
    enabledList_.push_back(c);
    if (c->callbacks_ & Component::kFixedUpdate) fixedUpdate_.Add(c);
    if (c->callbacks_ & Component::kUpdate) update_.Add(c);
    if (c->callbacks_ & Component::kLateUpdate) lateUpdate_.Add(c);
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.emplace_back(c);
    }
    c->OnEnable();
}

void Lifecycle::Disable(Component* c) {
    c->enableDelivered_ = false;
    auto it = std::find(enabledList_.begin(), enabledList_.end(), c);
    if (it != enabledList_.end()) {
        *it = enabledList_.back();
        enabledList_.pop_back();
    }
    fixedUpdate_.Remove(c);
    update_.Remove(c);
    lateUpdate_.Remove(c);
    c->OnDisable();
}

void Lifecycle::RunStarts() {
    // Starts may enable more components; they start in the same phase.
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(startQueue_);
        SortByExecutionOrder(batch);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            // Not live now: it is queued again when it is next enabled. One that is going away
            // never starts.
            if (c->started_ || !c->enableDelivered_) continue;
            if (c->destroyQueued_ || c->gameObject_->destroyQueued_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Lifecycle::CallbackList::Add(Component* c) { pending_.push_back(c); }

void Lifecycle::CallbackList::Remove(Component* c) {
    auto p = std::find(pending_.begin(), pending_.end(), c);
    if (p != pending_.end()) {
        pending_.erase(p);
        return;
    }
    auto it = std::find(items_.begin(), items_.end(), c);
    if (it != items_.end()) {
        *it = nullptr;
        hasHoles_ = true;
    }
}

void Lifecycle::CallbackList::Merge() {
    if (hasHoles_) {
        std::erase(items_, nullptr);
        hasHoles_ = false;
    }
    for (Component* c : pending_) {
        auto at = std::upper_bound(items_.begin(), items_.end(), c, [](const Component* a, const Component* b) {
            return a->executionOrder_ < b->executionOrder_;
        });
        items_.insert(at, c);
    }
    pending_.clear();
}

template <class Fn>
void Lifecycle::CallbackList::Run(Fn&& fn) {
    Merge();
    // Entries removed during the pass become holes; entries added wait in pending_.
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = items_[i];
        if (c && c->started_) fn(c);
    }
}

void Lifecycle::RunFixedUpdate() { fixedUpdate_.Run([](Component* c) { c->FixedUpdate(); }); }
void Lifecycle::RunUpdate() { update_.Run([](Component* c) { c->Update(); }); }
void Lifecycle::RunLateUpdate() { lateUpdate_.Run([](Component* c) { c->LateUpdate(); }); }

void Lifecycle::QueueDestroy(GameObject* object) {
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
}

void Lifecycle::QueueDestroy(Component* component) {
    // The transform goes only with its object.
    if (component->destroyQueued_ || component == component->gameObject_->transform()) return;
    component->destroyQueued_ = true;
    destroyQueue_.emplace_back(component);
}

void Lifecycle::RunDestructionCallbacks(Component* c) {
    if (c->destroyed_) return;
    c->destroyed_ = true;
    if (c->enableDelivered_) Disable(c);
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Engine& engine = Engine::Current();
        engine.routines().StopAll(b->handle());
        engine.timers().CancelAll(b->handle());
    }
}

void Lifecycle::RunDestructionCallbacks(GameObject* root) {
    std::vector<Ref<GameObject>> tree;
    root->ForEachInTree([&](GameObject& o) {
        o.destroyed_ = true;
        tree.emplace_back(&o);
    });
    for (auto& ref : tree) {
        GameObject* o = ref.get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) RunDestructionCallbacks(o->components_[i].get());
        Engine::Current().timers().CancelAll(o->handle());
    }
}

void Lifecycle::DestroyNow(GameObject* root) {
    RunDestructionCallbacks(root);
    // Callbacks may have re-parented the object; free it from wherever it is now.
    if (Object::Resolve(root->handle())) root->DetachFromOwner();
}

void Lifecycle::RunDestroys() {
    // Destruction callbacks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Component>> components;
        for (auto& ref : batch) {
            Object* o = ref.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                RunDestructionCallbacks(go);
                objects.emplace_back(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                RunDestructionCallbacks(c);
                components.emplace_back(c);
            }
        }
        for (auto& ref : components)
            if (Component* c = ref.get()) {
                auto& list = c->gameObject_->components_;
                std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
        for (auto& ref : objects)
            if (GameObject* go = ref.get()) go->DetachFromOwner();
    }
}

void Lifecycle::SortByExecutionOrder(std::vector<Ref<Component>>& list) {
    // Components gone since they were queued are dropped first: left in, they would make the
    // comparison inconsistent and let a later class run before an earlier one.
    std::erase_if(list, [](const Ref<Component>& c) { return !c; });
    std::stable_sort(list.begin(), list.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a->executionOrder_ < b->executionOrder_;
    });
}

}  // namespace engine
