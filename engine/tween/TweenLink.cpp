#include "engine/tween/TweenLink.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

void TweenLink::Add(GameObject* object, TweenId tween) {
    if (!object) return;
    TweenLink* link = object->GetComponent<TweenLink>();
    if (!link) {
        link = object->AddComponent<TweenLink>();
        link->tweens_.reserve(kRoom);
        link->spare_.reserve(kRoom);
    }
    if (link->tweens_.size() == link->tweens_.capacity()) link->DropFinished();
    link->tweens_.push_back(tween);
}

void TweenLink::DropFinished() {
    TweenRunner* runner = TweenRunner::FindCurrent();
    if (!runner) {
        tweens_.clear();
        return;
    }
    std::erase_if(tweens_, [runner](TweenId id) { return runner->Find(id) == nullptr; });
    // Mostly alive: twice the room, so the list is not swept again a few links later.
    if (tweens_.size() * 4 > tweens_.capacity() * 3) tweens_.reserve(2 * tweens_.capacity());
}

void TweenLink::OnDisable() {
    TweenRunner* runner = TweenRunner::FindCurrent();
    // Moved out first: a kill's callback may start new tweens on this object. The list takes
    // the storage of the one killed last time, so recycling the object does not allocate.
    std::vector<TweenId> linked = std::move(tweens_);
    tweens_ = std::move(spare_);
    tweens_.clear();
    if (runner) {
        for (TweenId id : linked) {
            const TweenData* tween = runner->Find(id);
            if (tween && !tween->sequenced()) runner->Kill(id, false);
        }
    }
    linked.clear();
    // The longer storage stays in use.
    if (tweens_.empty() && linked.capacity() > tweens_.capacity()) std::swap(tweens_, linked);
    spare_ = std::move(linked);
}

}  // namespace engine
