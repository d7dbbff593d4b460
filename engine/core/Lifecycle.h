// The one place that decides when a component's callbacks run.
//
// - Creation: components added while a creation scope is open (a scene being built, a prefab
//   being instantiated) get Awake then OnEnable when the outermost scope closes, sorted by their
//   class's execution order (stable, so creation order within one order). Outside a scope they
//   get them at once. A component on an inactive object waits until the object first becomes
//   active in the hierarchy.
// - Start runs once, in the frame's start phase, before the component's first Update and only
//   while it is enabled and active. An object waiting for destruction lives on (OnEnable
//   included) until the end of the frame but never starts.
// - Per-frame callbacks are visited only for classes that override them, in execution order
//   (ties in the order they were enabled). Components enabled during a pass join the lists for
//   the next pass. Enabling and disabling cost the same however many components are live.
//   A component can park its Update while it has nothing to do: it keeps its place in the order
//   and is passed over until it resumes; disabling ends the parking.
// - Destruction is deferred to the end of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class Lifecycle {
public:
    // RAII creation scope.
    class CreationScope {
    public:
        CreationScope();
        ~CreationScope();
        CreationScope(const CreationScope&) = delete;
        CreationScope& operator=(const CreationScope&) = delete;
    };

    void BeginCreation() { ++creationDepth_; }
    void EndCreation();
    bool creating() const { return creationDepth_ > 0; }

    // Brings the delivered enable state of a component in line with its object and its switch.
    void Sync(Component* component);
    void SyncTree(GameObject* root);

    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    // Runs the destruction callbacks of a whole tree and frees it (scene unloads).
    void DestroyNow(GameObject* root);

    // Parks or resumes the Update of an enabled component; nothing for one that is not listed.
    void ParkUpdate(Component* component, bool parked) { update_.Park(component, parked); }

    void RunFixedUpdate();
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void RunDestroys();

    template <class Fn>
    void ForEachLiveBehaviour(Fn&& fn);  // pause, focus and quit messages

private:
    // One per-frame list: a bucket per execution order, each in the order its components joined.
    // A component that leaves leaves a hole (the last one none), swept once holes make up half a
    // bucket. A sweep starts at the first hole: the entries before it are not touched. A pass
    // reads a bit per entry (set for a listed component that is not parked), so the many parked
    // entries and holes cost a word per 64 of them, not a visit each.
    class CallbackList {
    public:
        explicit CallbackList(int which) : which_(which) {}
        void Add(Component* c);
        void Remove(Component* c);
        void Park(Component* c, bool parked);
        template <class Fn> void Run(Fn&& fn);

    private:
        struct Entry {
            Component* component = nullptr;  // null for a hole
            bool parked = false;
        };
        struct Bucket {
            std::vector<Entry> items;
            std::vector<std::uint64_t> due;  // bit i: items[i] is a component and not parked
            std::size_t holes = 0;
            std::size_t firstHole = 0;  // meaningful while holes > 0

            void MarkDue(std::size_t i);
        };
        Component::ListPlace& PlaceOf(Component* c) const { return c->listPlaces_[which_]; }
        void Append(Entry entry);
        void Sweep(Bucket& bucket);
        const int which_;
        std::map<int, Bucket> buckets_;     // by execution order
        std::vector<Entry> pending_;  // joined during a pass
        bool running_ = false;
        unsigned edits_ = 0;  // rises as entries are parked, resumed or removed: a pass reads the bits again
    };

    void Enable(Component* c);
    void Disable(Component* c);
    void RunDestructionCallbacks(GameObject* root);
    void RunDestructionCallbacks(Component* c);
    static void SortByExecutionOrder(std::vector<Ref<Component>>& list);

    int creationDepth_ = 0;
    std::vector<Ref<Component>> creationQueue_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Component*> enabledList_;  // every component whose OnEnable was delivered
    CallbackList fixedUpdate_{0}, update_{1}, lateUpdate_{2};
};

template <class Fn>
void Lifecycle::ForEachLiveBehaviour(Fn&& fn) {
    std::vector<Ref<Component>> snapshot(enabledList_.begin(), enabledList_.end());
    for (auto& ref : snapshot)
        if (Component* c = ref.get(); c && c->enableDelivered_) fn(*c);
}

}  // namespace engine
