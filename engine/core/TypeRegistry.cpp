/*
 * Files components in one list per class; each component holds its list and its index there, which
 * lets Remove work without a search. Collect remembers the lists that match each queried type and
 * tests only those not yet settled.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"

namespace engine {

void TypeRegistry::Add(Component* c, const std::type_info& type) {
    std::unique_ptr<List>& list = byType_[type];
    if (!list) {
        list = std::make_unique<List>();
        lists_.push_back(list.get());
    }
    c->typeList_ = list.get();
    c->typeIndex_ = list->size();
    list->push_back(c);
}

void TypeRegistry::Remove(Component* c) {
    List* list = c->typeList_;
    // Null after an earlier Remove, so a second call does nothing.
    if (!list) return;
    // The last component fills the gap, which changes the order, and its typeIndex_ must follow
    // it.
    Component* last = list->back();
    (*list)[c->typeIndex_] = last;
    last->typeIndex_ = c->typeIndex_;
    list->pop_back();
    c->typeList_ = nullptr;
}

void TypeRegistry::Collect(const std::type_info& queried, IsA isA, std::vector<Component*>& out) {
    Matches& m = matches_[queried];
    for (; m.seen < lists_.size(); ++m.seen) m.unknown.push_back(m.seen);
    // A class is told apart by any one of its components; an empty list waits for one.
    std::erase_if(m.unknown, [&](std::size_t i) {
        const List* list = lists_[i];
        if (list->empty()) return false;
        if (isA(list->front())) m.lists.push_back(list);
        return true;
    });
    for (const List* list : m.lists) out.insert(out.end(), list->begin(), list->end());
}

}  // namespace engine
