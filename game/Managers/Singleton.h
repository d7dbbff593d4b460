// Base of the game's managers: one live instance per class, found through Instance().
// The first instance wins; a later duplicate destroys its own object (its subclass's creation
// work still runs), and destroying the live instance clears it. Nothing is created lazily: before
// the manager exists, or after it is gone, Instance() is null. Audio turns the rule round
// (NewestWins): the newest instance replaces the older one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

enum class SingletonRule { FirstWins, NewestWins };

namespace singleton_detail {
// Destroys the manager's object; out of line so that a manager's header needs no GameObject.
void DestroyObjectOf(engine::Component& manager);
}  // namespace singleton_detail

template <class T, SingletonRule Rule = SingletonRule::FirstWins>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() { return instance.get(); }
    static bool IsInitialized() { return static_cast<bool>(instance); }

    // A subclass that adds work to these steps runs the base step first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (instance && instance.get() != self) {
            if constexpr (Rule == SingletonRule::FirstWins) {
                singleton_detail::DestroyObjectOf(*this);
                return;
            } else {
                singleton_detail::DestroyObjectOf(*instance);
            }
        }
        instance = self;
    }

    void OnDestroy() override {
        if (instance.get() == static_cast<T*>(this)) instance = nullptr;
    }

private:
    // A Ref, so a manager whose object died reads as absent.
    static inline engine::Ref<T> instance;
};
