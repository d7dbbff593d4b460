// AnimationEvents: how a clip event reaches the behaviours of the animator's object. An event
// names a method; behaviours subscribe handlers under that name on the object, usually in Awake:
//
//   void Weapon::Awake() { engine::AnimationEvents::Subscribe(this, "DoTarget", &Weapon::DoTarget); }
//
// An Animator sends each event it crosses to the receiver on its own object. Handlers run in
// subscription order, while their behaviour lives, whether or not it is enabled (as a message
// sent to the object would); one whose behaviour was destroyed is dropped silently. An event that
// nobody subscribed to is ignored.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class AnimationEvents : public Component {
public:
    // The object's receiver, added on first use.
    static AnimationEvents& Of(GameObject* object);

    // Subscribes a method of a behaviour to events of that name on the behaviour's own object.
    template <class T>
    static void Subscribe(T* behaviour, std::string name, void (T::*method)()) {
        Of(behaviour->gameObject()).Add(behaviour, std::move(name), [behaviour, method] { (behaviour->*method)(); });
    }

    // The handler runs only while `owner` lives.
    void Add(Behaviour* owner, std::string name, std::function<void()> handler);
    // Runs the handlers of `name`; returns how many ran.
    int Send(std::string_view name);

private:
    struct Handler {
        Ref<Behaviour> owner;
        std::string name;
        std::function<void()> fn;
    };
    // Each handler in its own place: one that subscribes more while it runs leaves the running
    // one where it is, so a send needs no copy of it.
    std::vector<std::unique_ptr<Handler>> handlers_;
    int sending_ = 0;
};

}  // namespace engine
