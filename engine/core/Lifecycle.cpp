#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <bit>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SmallSort.h"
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
    // The storage goes back to the queue, so a steady frame's new objects allocate no batch.
    if (creationQueue_.empty()) {
        batch.clear();
        creationQueue_.swap(batch);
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
    c->enabledIndex_ = static_cast<int>(enabledList_.size());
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
    Component* last = enabledList_.back();
    enabledList_[static_cast<std::size_t>(c->enabledIndex_)] = last;
    last->enabledIndex_ = c->enabledIndex_;
    enabledList_.pop_back();
    c->enabledIndex_ = -1;
    if (c->callbacks_ & Component::kFixedUpdate) fixedUpdate_.Remove(c);
    if (c->callbacks_ & Component::kUpdate) update_.Remove(c);
    if (c->callbacks_ & Component::kLateUpdate) lateUpdate_.Remove(c);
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
        // The storage goes back to the queue, so a steady frame's starts allocate nothing.
        if (startQueue_.empty()) {
            batch.clear();
            startQueue_.swap(batch);
        }
    }
}

void Lifecycle::CallbackList::Add(Component* c) {
    if (!running_) return Append({c});
    PlaceOf(c) = {static_cast<int>(pending_.size()), true};
    pending_.push_back({c});
}

void Lifecycle::CallbackList::Bucket::MarkDue(std::size_t i) {
    if (due.size() * 64 <= i) due.resize(i / 64 + 1);
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    const Entry& entry = items[i];
    if (entry.component && !entry.parked) due[i / 64] |= bit;
    else due[i / 64] &= ~bit;
}

void Lifecycle::CallbackList::Append(Entry entry) {
    Bucket& bucket = buckets_[entry.component->executionOrder_];
    // Never while a pass walks the bucket: Append runs only outside passes.
    if (bucket.holes * 2 > bucket.items.size()) Sweep(bucket);
    PlaceOf(entry.component) = {static_cast<int>(bucket.items.size()), false};
    bucket.items.push_back(entry);
    bucket.MarkDue(bucket.items.size() - 1);
}

void Lifecycle::CallbackList::Remove(Component* c) {
    ++edits_;
    Component::ListPlace& place = PlaceOf(c);
    const auto index = static_cast<std::size_t>(place.index);
    if (place.pending) {
        pending_[index] = {};
    } else {
        Bucket& bucket = buckets_.find(c->executionOrder_)->second;
        if (!running_ && index + 1 == bucket.items.size()) {
            // The last one leaves no hole, and the holes it ends go with it: a recycled object
            // takes its old place back instead of growing the list until a sweep.
            bucket.items[index] = {};
            bucket.MarkDue(index);
            bucket.items.pop_back();
            for (; !bucket.items.empty() && !bucket.items.back().component; --bucket.holes) bucket.items.pop_back();
        } else {
            bucket.items[index] = {};
            bucket.MarkDue(index);
            bucket.firstHole = bucket.holes++ == 0 ? index : std::min(bucket.firstHole, index);
        }
    }
    place = {};
}

void Lifecycle::CallbackList::Park(Component* c, bool parked) {
    const Component::ListPlace& place = PlaceOf(c);
    if (place.index < 0) return;
    const auto index = static_cast<std::size_t>(place.index);
    if (place.pending) {
        pending_[index].parked = parked;
        return;
    }
    Bucket& bucket = buckets_.find(c->executionOrder_)->second;
    bucket.items[index].parked = parked;
    bucket.MarkDue(index);
    ++edits_;
}

void Lifecycle::CallbackList::Sweep(Bucket& bucket) {
    const auto from = bucket.items.begin() + static_cast<std::ptrdiff_t>(bucket.firstHole);
    bucket.items.erase(std::remove_if(from, bucket.items.end(), [](const Entry& e) { return !e.component; }),
                       bucket.items.end());
    for (std::size_t i = bucket.firstHole; i < bucket.items.size(); ++i) {
        PlaceOf(bucket.items[i].component).index = static_cast<int>(i);
        bucket.MarkDue(i);
    }
    // The bits past the new end were holes' or moved entries': none is due.
    bucket.due.resize(bucket.items.size() / 64 + 1);
    if (const std::size_t tail = bucket.items.size() % 64; tail != 0)
        bucket.due.back() &= (std::uint64_t{1} << tail) - 1;
    else bucket.due.back() = 0;
    bucket.holes = 0;
}

template <class Fn>
void Lifecycle::CallbackList::Run(Fn&& fn) {
    for (auto& [order, bucket] : buckets_)
        if (bucket.holes * 2 > bucket.items.size()) Sweep(bucket);
    // Entries removed during the pass become holes; entries added wait in pending_. An entry
    // parked or resumed during the pass counts as it is when the pass reaches it.
    running_ = true;
    for (auto& [order, bucket] : buckets_) {
        for (std::size_t word = 0; word < bucket.due.size(); ++word) {
            std::uint64_t bits = bucket.due[word];
            while (bits != 0) {
                const int bit = std::countr_zero(bits);
                Component* c = bucket.items[word * 64 + static_cast<std::size_t>(bit)].component;
                const unsigned edits = edits_;
                if (c->started_) fn(c);
                // After a call that changed entries, the rest of the word as it is now.
                if (edits == edits_) bits &= bits - 1;
                else bits = bucket.due[word] & ~((std::uint64_t{2} << bit) - 1);
            }
        }
    }
    running_ = false;
    for (const Entry& entry : pending_)
        if (entry.component) Append(entry);
    pending_.clear();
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
    auto earlier = [](const Ref<Component>& a, const Ref<Component>& b) {
        return a->executionOrder_ < b->executionOrder_;
    };
    // Mostly in order already (a frame's few new components share one order), and sorted in place
    // while short; the stable sort takes a buffer, which a scene's first batch of thousands is worth.
    if (std::is_sorted(list.begin(), list.end(), earlier)) return;
    constexpr std::size_t kSortedInPlace = 64;
    if (list.size() <= kSortedInPlace) SmallStableSort(list.begin(), list.end(), earlier);
    else std::stable_sort(list.begin(), list.end(), earlier);
}

}  // namespace engine
