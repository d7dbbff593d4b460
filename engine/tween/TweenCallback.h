// What a tween calls back: any callable taking nothing. Most callbacks capture an object or two by
// Ref, which is not trivially copyable, so std::function would keep them on the heap; up to
// kInlineBytes are kept in the callback itself, so arming one in a steady frame allocates nothing.
// Larger callables still go on the heap.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class TweenCallback {
public:
    static constexpr std::size_t kInlineBytes = 48;

    TweenCallback() = default;
    TweenCallback(std::nullptr_t) {}
    template <class F>
        requires(std::is_invocable_v<std::decay_t<F>&> && !std::is_same_v<std::decay_t<F>, TweenCallback> &&
                 !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
    TweenCallback(F&& fn) {
        using Fn = std::decay_t<F>;
        // An empty std::function or a null function pointer is no callback.
        if constexpr (std::is_constructible_v<bool, const Fn&> && !std::is_function_v<std::remove_reference_t<F>>)
            if (!static_cast<bool>(fn)) return;
        if constexpr (Inline<Fn>) {
            ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(fn));
            ops_ = &kInlineOps<Fn>;
        } else {
            ::new (static_cast<void*>(storage_)) Fn*(new Fn(std::forward<F>(fn)));
            ops_ = &kHeapOps<Fn>;
        }
    }
    TweenCallback(TweenCallback&& other) noexcept { TakeFrom(other); }
    TweenCallback& operator=(TweenCallback&& other) noexcept {
        if (this != &other) {
            Clear();
            TakeFrom(other);
        }
        return *this;
    }
    TweenCallback& operator=(std::nullptr_t) {
        Clear();
        return *this;
    }
    ~TweenCallback() { Clear(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() const { ops_->call(const_cast<unsigned char*>(storage_)); }

private:
    struct Ops {
        void (*call)(void* storage);
        void (*move)(void* from, void* to);  // leaves `from` destroyed
        void (*destroy)(void* storage);
    };

    // A Ref declares no move that cannot throw, though copying one never does: a callable's
    // move is taken not to throw (a throwing one would end the program when the record moves).
    template <class Fn>
    static constexpr bool Inline = sizeof(Fn) <= kInlineBytes && alignof(Fn) <= alignof(std::max_align_t);

    template <class Fn>
    static constexpr Ops kInlineOps{
        [](void* s) { (*static_cast<Fn*>(s))(); },
        [](void* from, void* to) {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* s) { static_cast<Fn*>(s)->~Fn(); },
    };
    template <class Fn>
    static constexpr Ops kHeapOps{
        [](void* s) { (**static_cast<Fn**>(s))(); },
        [](void* from, void* to) { ::new (to) Fn*(*static_cast<Fn**>(from)); },
        [](void* s) { delete *static_cast<Fn**>(s); },
    };

    void TakeFrom(TweenCallback& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    void Clear() {
        if (const Ops* ops = std::exchange(ops_, nullptr)) ops->destroy(storage_);
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
