// The rows (or cells) of a scroll list, made from one template and reused: showing n entries
// enables the first n rows, making more only when the list has never been that long, and
// disables the rest. Rows keep their order under the content, so row i always shows entry i.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class GameObject;
}  // namespace engine

class PooledList : public engine::Behaviour {
public:
    using Fill = std::function<void(engine::GameObject& row, int index)>;

    const engine::Prefab* rowTemplate = nullptr;
    engine::Ref<engine::Transform> content;

    // Shows `count` rows, each filled with its index.
    void Show(int count, const Fill& fill);
    int shownCount() const { return shown_; }
    // Rows made so far, shown or not.
    int madeCount() const { return static_cast<int>(rows_.size()); }
    engine::GameObject* Row(int index) const;

private:
    std::vector<engine::Ref<engine::GameObject>> rows_;
    int shown_ = 0;
};
