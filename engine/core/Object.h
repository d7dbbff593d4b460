// Base of everything the engine owns on behalf of a scene (game objects and their components).
// Each object holds a slot in one registry; a slot's generation changes when the object dies, so a
// stale reference reads as empty instead of dangling (see Ref.h). Not thread-safe: the whole
// engine runs on the main thread.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Object {
public:
    struct Handle {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;  // 0 never names a live object
        friend bool operator==(Handle, Handle) = default;
    };

    Object();
    virtual ~Object();
    Object(const Object&) = delete;

    Handle handle() const { return handle_; }

    // The live object behind a handle, or null once it died. Inline: every Ref read asks it. A
    // default handle needs no test of its own: slot 0 never holds an object.
    static Object* Resolve(Handle h) {
        if (h.index >= slotCount_) return nullptr;
        const Slot& slot = slots_[h.index];
        return slot.generation == h.generation ? slot.object : nullptr;
    }

    // While a live tree is copied, references to objects of the original tree are re-pointed at
    // their counterparts in the copy (see Ref.h and Instantiate).
    class CopyRemap {
    public:
        void Add(const Object& original, const Object& copy) { map_[Key(original.handle_)] = copy.handle_; }
        // Re-points references for as long as the returned scope lives.
        class Scope {
        public:
            explicit Scope(const CopyRemap& remap) : previous_(active_) { active_ = &remap; }
            ~Scope() { active_ = previous_; }
            Scope(const Scope&) = delete;
            Scope& operator=(const Scope&) = delete;

        private:
            const CopyRemap* previous_;
        };

        static Handle Apply(Handle h) { return active_ ? active_->Find(h) : h; }

    private:
        static std::uint64_t Key(Handle h) { return (std::uint64_t{h.generation} << 32) | h.index; }
        Handle Find(Handle h) const {
            auto it = map_.find(Key(h));
            return it == map_.end() ? h : it->second;
        }
        std::unordered_map<std::uint64_t, Handle> map_;
        static inline const CopyRemap* active_ = nullptr;
    };

protected:
    // Assignment copies state between live objects; each keeps its own identity.
    Object& operator=(const Object&) { return *this; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    friend struct ObjectRegistry;
    // A view of the registry's slots (kept in Object.cpp), constant-initialised so that objects
    // made during static initialisation find it ready.
    static constinit inline const Slot* slots_ = nullptr;
    static constinit inline std::uint32_t slotCount_ = 0;

    Handle handle_;
};

}  // namespace engine
