#include "engine/tween/TweenLink.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

void TweenLink::Ensure(GameObject* object) {
    if (object && !object->GetComponent<TweenLink>()) object->AddComponent<TweenLink>();
}

void TweenLink::OnDisable() {
    if (TweenRunner* runner = TweenRunner::FindCurrent()) runner->KillLinkedOn(gameObject());
}

}  // namespace engine
