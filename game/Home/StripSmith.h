// The strip over the smith house: the yard's fill, the tickets waiting out of 180 and the time to
// the next pile. Its visible parts are made from its template under the island's world canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Prefab;
class Text;
}  // namespace engine

class StripSmith : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::Text> txtTime;

    // Children: 1 the fill image, 2 the count text, 3 the time text.
    static const engine::Prefab& Template();

    void Awake() override;
    // second: time since the yard started counting; count: the piles lying in it.
    void UpdateTime(float second, int count);
};
