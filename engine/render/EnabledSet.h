// EnabledSet<T>: the live (enabled and active) components of one class in the order they were
// enabled, kept per engine so lookups such as the main camera or the painter's shapes never walk
// the scenes. A component joins in its OnEnable and leaves in its OnDisable through Membership.
#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

template <class T>
class EnabledSet : public EngineService {
public:
    explicit EnabledSet(Engine&) {}

    const std::vector<T*>& items() const { return items_; }

    // Held by a member component; remembers its set so leaving never needs the current engine.
    class Membership {
    public:
        void Join(T* item) {
            set_ = &Engine::Current().template Service<EnabledSet>();
            set_->items_.push_back(item);
        }
        void Leave(T* item) {
            if (!set_) return;
            std::erase(set_->items_, item);
            set_ = nullptr;
        }

    private:
        EnabledSet* set_ = nullptr;
    };

    // The set of the current engine; empty when no engine runs.
    static const std::vector<T*>& Current() {
        static const std::vector<T*> none;
        if (!Engine::HasCurrent()) return none;
        return Engine::Current().template Service<EnabledSet>().items_;
    }

private:
    std::vector<T*> items_;
};

}  // namespace engine
