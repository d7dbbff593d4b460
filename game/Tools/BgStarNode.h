// The scene fader's star background: on start it fills the screen with copies of its template
// tile (child 0), in slanted rows of pairs, and hides the template. The tiles drift by
// themselves (BgStar).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
class GameObject;
}  // namespace engine

class BgStarNode : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> heart;  // the template: child 0
    std::vector<engine::Ref<engine::GameObject>> hearts;  // every copy, the template first

    // A node stretched over its parent, with a BgStar tile as its template.
    static engine::ui::Widget Layout(std::string name);

    void Start() override;
    void OnDestroy() override;

private:
    // A copy at `at` and its partner copy beside it.
    void PlacePair(engine::Vector2 at);
    void PlaceCopy(engine::Vector2 at);
};
