/*
 * Gives each object a registry slot on construction and returns it on destruction, where the most
 * recently freed slot is reused first. Growing the vector can move its storage, so Publish must
 * follow each growth or Resolve would read freed memory.
 */
#include "engine/core/Object.h"

namespace engine {

struct ObjectRegistry {
    std::vector<Object::Slot> slots{Object::Slot{}};  // slot 0 stays empty so a default handle never resolves
    std::vector<std::uint32_t> freeSlots;

    void Publish() {
        Object::slots_ = slots.data();
        Object::slotCount_ = static_cast<std::uint32_t>(slots.size());
    }
};

namespace {

ObjectRegistry& registry() {
    static ObjectRegistry r;
    return r;
}

}  // namespace

Object::Object() {
    ObjectRegistry& r = registry();
    std::uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
        r.Publish();
    }
    r.slots[index].object = this;
    handle_ = Handle{index, r.slots[index].generation};
}

Object::~Object() {
    ObjectRegistry& r = registry();
    Slot& slot = r.slots[handle_.index];
    slot.object = nullptr;
    // A handle taken at generation 1 stops resolving once the slot reads 2; wrap-around skips 0.
    if (++slot.generation == 0) slot.generation = 1;
    r.freeSlots.push_back(handle_.index);
}

}  // namespace engine
