// Timers by method name, owned by a behaviour: Invoke, InvokeRepeating, CancelInvoke, IsInvoking.
// They run on scaled time in the frame's timer phase, fire in the order they became due (ties in
// registration order), and die with their owner. A repeating timer that owes several calls after
// a long frame makes them all in the same phase.
//
// The queue is a heap by due time with an index by owner and by name, so a frame pays for the
// timers that fall due in it and a cancel or a query by name looks at that name's timers only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TimerCall.h"

namespace engine {

class TimerQueue {
public:
    void Add(Object::Handle owner, const std::string& name, TimerCall call, double due,
             float rate);  // rate <= 0: once
    void Cancel(Object::Handle owner, const std::string& name);
    void CancelAll(Object::Handle owner);
    bool IsPending(Object::Handle owner, const std::string& name) const;
    bool IsPendingAny(Object::Handle owner) const;
    // Fires every timer due at `now`.
    void Run(double now);
    std::size_t size() const { return slots_.size() - freeSlots_.size(); }

private:
    struct Timer {
        Object::Handle owner;
        std::string name;
        TimerCall call;
        double due = 0;
        float rate = 0;
        std::uint64_t sequence = 0;  // 0: the slot is free
        std::size_t ownerPlace = 0;  // index in its owner's list
        std::size_t namePlace = 0;   // index in its name's list
    };
    // A heap entry; stale once its timer is gone (the slot's sequence no longer matches).
    struct Due {
        double due;
        std::uint64_t sequence;
        std::uint32_t slot;
    };
    struct NameKey {
        std::uint64_t owner;
        std::string name;
    };
    struct NameView {
        std::uint64_t owner;
        std::string_view name;
    };
    // Lets lookups by name use the caller's string without copying it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(const NameView& k) const {
            return std::hash<std::string_view>{}(k.name) ^ std::hash<std::uint64_t>{}(k.owner) * 31;
        }
        std::size_t operator()(const NameKey& k) const { return (*this)(NameView{k.owner, k.name}); }
    };
    struct NameEqual {
        using is_transparent = void;
        static NameView View(const NameKey& k) { return {k.owner, k.name}; }
        static NameView View(const NameView& k) { return k; }
        bool operator()(const auto& a, const auto& b) const {
            return View(a).owner == View(b).owner && View(a).name == View(b).name;
        }
    };
    using SlotList = std::vector<std::uint32_t>;
    // Timers by key. An emptied list gives its map node (and the list its storage) to the next new
    // key, so timers armed for new owners and names every frame stop allocating once the index has
    // held as many keys at once.
    template <class Key, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
    class Index {
    public:
        using Map = std::unordered_map<Key, SlotList, Hash, Equal>;
        typename Map::iterator Find(const auto& view) { return map_.find(view); }
        typename Map::iterator End() { return map_.end(); }
        bool Contains(const auto& view) const { return map_.contains(view); }
        // The list of `view`, made if missing; `writeKey` writes that key into a key object.
        SlotList& At(const auto& view, const auto& writeKey) {
            if (auto found = map_.find(view); found != map_.end()) return found->second;
            if (spare_.empty()) {
                Key key{};
                writeKey(key);
                return map_.emplace(std::move(key), SlotList{}).first->second;
            }
            typename Map::node_type node = std::move(spare_.back());
            spare_.pop_back();
            writeKey(node.key());
            return map_.insert(std::move(node)).position->second;
        }
        void Erase(typename Map::iterator emptied) { spare_.push_back(map_.extract(emptied)); }
        // Room for `keys` at once, held or spare: then no mix of owners and names among that many
        // timers needs a new node, a new bucket or a longer spare list.
        void Reserve(std::size_t keys) {
            map_.reserve(keys);
            spare_.reserve(keys);
            while (map_.size() + spare_.size() < keys) {
                // A key of no live owner, taken straight out again as a spare node.
                auto [made, isNew] = map_.emplace(Key{}, SlotList{});
                if (!isNew) return;  // a timer of no owner holds it: the rest are made as needed
                spare_.push_back(map_.extract(made));
                spare_.back().mapped().reserve(1);
            }
        }

    private:
        Map map_;
        std::vector<typename Map::node_type> spare_;
    };

    static std::uint64_t KeyOf(Object::Handle h) { return (std::uint64_t{h.generation} << 32) | h.index; }
    static bool Earlier(const Due& a, const Due& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    }
    void PushDue(std::uint32_t slot);
    // Frees a timer's slot and takes it out of both indexes.
    void Release(std::uint32_t slot);
    // Releases every timer of an index list; their heap entries go stale.
    void ReleaseAll(SlotList& slots);
    void DropStaleEntries();

    std::vector<Timer> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Due> heap_;  // earliest on top (std heap with Later as its ordering)
    std::size_t staleEntries_ = 0;
    Index<std::uint64_t> byOwner_;
    Index<NameKey, NameHash, NameEqual> byName_;
    std::uint64_t nextSequence_ = 1;
    bool running_ = false;
};

}  // namespace engine
