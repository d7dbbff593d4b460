// Ref<T>: how one scene object refers to another. It reads as empty once the object (or its
// component) is destroyed, like a reference to a destroyed engine object in a managed engine:
// it compares equal to nullptr and converts to false. Never owning, never dangling.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? object->handle() : Object::Handle{}) {}
    // Copies made while a live tree is copied point into the copy (Object::CopyRemap).
    Ref(const Ref& other) : handle_(Object::CopyRemap::Apply(other.handle_)) {}
    Ref& operator=(const Ref& other) {
        handle_ = Object::CopyRemap::Apply(other.handle_);
        return *this;
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {
        handle_ = Object::CopyRemap::Apply(handle_);
    }

    T* get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const {
        T* object = get();
        assert(object && "Ref used after its object was destroyed");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    Object::Handle handle_;
};

}  // namespace engine
