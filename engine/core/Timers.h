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
    static constexpr std::uint32_t kNone = UINT32_MAX;
    // A timer's place in the list of its owner's or its name's timers (a list threaded through the
    // slots, so a key with many timers needs no storage of its own).
    struct Links {
        std::uint32_t previous = kNone;
        std::uint32_t next = kNone;
    };
    struct Timer {
        Object::Handle owner;
        std::uint32_t name = 0;  // in names_
        TimerCall call;
        double due = 0;
        float rate = 0;
        std::uint64_t sequence = 0;  // 0: the slot is free
        Links ofOwner;
        Links ofName;
    };
    // A heap entry; stale once its timer is gone (the slot's sequence no longer matches).
    struct Due {
        double due;
        std::uint64_t sequence;
        std::uint32_t slot;
    };
    struct NameKey {
        std::uint64_t owner;
        std::uint32_t name;
        bool operator==(const NameKey&) const = default;
    };
    struct NameHash {
        std::size_t operator()(const NameKey& k) const {
            return std::hash<std::uint64_t>{}(k.owner * 31 + k.name);
        }
    };
    // Lets a name be looked up by the caller's string without copying it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The first timer of each key. An emptied key gives its map node to the next new key, so
    // timers armed for new owners and names every frame stop allocating once the index has held
    // as many keys at once.
    template <class Key, class Hash = std::hash<Key>>
    class Index {
    public:
        using Map = std::unordered_map<Key, std::uint32_t, Hash>;
        typename Map::iterator Find(const Key& key) { return map_.find(key); }
        typename Map::iterator End() { return map_.end(); }
        bool Contains(const Key& key) const { return map_.contains(key); }
        // The first timer of `key`, kNone for a key made now.
        std::uint32_t& At(const Key& key) {
            if (auto found = map_.find(key); found != map_.end()) return found->second;
            if (spare_.empty()) return map_.emplace(key, kNone).first->second;
            typename Map::node_type node = std::move(spare_.back());
            spare_.pop_back();
            node.key() = key;
            node.mapped() = kNone;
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
                auto [made, isNew] = map_.emplace(Key{}, kNone);
                if (!isNew) return;  // a timer of no owner holds it: the rest are made as needed
                spare_.push_back(map_.extract(made));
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
    // The number of `name`, kNone for a name no timer has had.
    std::uint32_t NameOf(std::string_view name) const;
    std::uint32_t TakeSlot();
    void PushDue(std::uint32_t slot);
    // Frees a timer's slot and takes it out of both indexes.
    void Release(std::uint32_t slot);
    // Releases every timer of a list (by its first timer and the links it is threaded by); their
    // heap entries go stale.
    void ReleaseAll(std::uint32_t first, Links Timer::*links);
    void DropStaleEntries();

    std::vector<Timer> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Due> heap_;  // earliest on top (std heap with Later as its ordering)
    std::size_t staleEntries_ = 0;
    // Every name a timer has had, numbered: the few fixed names of the callers, kept for good.
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> names_;
    Index<std::uint64_t> byOwner_;
    Index<NameKey, NameHash> byName_;
    std::uint64_t nextSequence_ = 1;
    bool running_ = false;
};

}  // namespace engine
