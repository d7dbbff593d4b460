#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a default handle never resolves
    std::vector<std::uint32_t> freeSlots;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    Registry& r = registry();
    std::uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    handle_ = Handle{index, r.slots[index].generation};
}

Object::~Object() {
    Registry& r = registry();
    Slot& slot = r.slots[handle_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    r.freeSlots.push_back(handle_.index);
}

Object* Object::Resolve(Handle h) {
    const Registry& r = registry();
    if (h.index == 0 || h.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
}

}  // namespace engine
