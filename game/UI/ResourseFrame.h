// The small popup that says which resource is short: content 1 smith tickets, 2 honor (nothing
// opens content 0). A purchase made from a shop offer card closes it too.
#pragma once

#include <array>

#include "UI/LayerBase.h"

namespace engine {
class GameObject;
}  // namespace engine

class ResourseFrame : public LayerBase {
public:
    static constexpr int kContents = 3;

    ResourseFrame() { counted = false; }

    int index = 0;
    std::array<engine::Ref<engine::GameObject>, kContents> contents;

    // Shows content `type` and hides the others.
    void Init(int type);

protected:
    void OnOpen() override;
};
