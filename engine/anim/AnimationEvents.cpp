#include "engine/anim/AnimationEvents.h"

#include "engine/core/GameObject.h"

namespace engine {

AnimationEvents& AnimationEvents::Of(GameObject* object) {
    if (auto* receiver = object->GetComponent<AnimationEvents>()) return *receiver;
    return *object->AddComponent<AnimationEvents>();
}

void AnimationEvents::Add(Behaviour* owner, std::string name, std::function<void()> handler) {
    // Handlers of destroyed behaviours go here rather than piling up; not while sending, whose
    // loop holds indices.
    if (sending_ == 0) std::erase_if(handlers_, [](const std::unique_ptr<Handler>& h) { return !h->owner; });
    handlers_.push_back(std::make_unique<Handler>(Handler{owner, std::move(name), std::move(handler)}));
}

int AnimationEvents::Send(std::string_view name) {
    int ran = 0;
    ++sending_;
    // Index loop over a fixed count: a handler may subscribe more.
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Handler& handler = *handlers_[i];
        if (handler.name != name || !handler.owner) continue;
        handler.fn();
        ++ran;
    }
    --sending_;
    return ran;
}

}  // namespace engine
