// TypeRegistry: every component of the loaded scenes by its class, so that finding the objects
// of a type never walks the scenes. A lookup by a base class gathers the lists of every class
// derived from it; which lists those are is worked out once per class asked for. One per engine.
#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

class TypeRegistry {
public:
    using IsA = bool (*)(const Component*);

    // A component joins when it is attached to its object and leaves when it is freed.
    void Add(Component* component, const std::type_info& type);
    static void Remove(Component* component);

    // Appends every registered component for which `isA` holds (the class `queried` and those
    // derived from it), in no particular order.
    void Collect(const std::type_info& queried, IsA isA, std::vector<Component*>& out);

private:
    using List = std::vector<Component*>;
    struct Matches {
        std::vector<const List*> lists;   // lists of classes that are the queried one
        std::vector<std::size_t> unknown;  // lists not yet told apart: they were empty
        std::size_t seen = 0;              // lists_ looked at so far
    };

    std::unordered_map<std::type_index, std::unique_ptr<List>> byType_;
    std::vector<const List*> lists_;  // in the order the classes first appeared
    std::unordered_map<std::type_index, Matches> matches_;
};

}  // namespace engine
