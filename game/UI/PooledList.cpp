/*
 * Grows, fills and trims the row pool: with 5 rows made, a count of 3 fills rows 0 to 2 and
 * disables rows 3 and 4.
 */
#include "UI/PooledList.h"

#include "engine/core/GameObject.h"

void PooledList::Show(int count, const Fill& fill) {
    if (!rowTemplate || !content) return;
    // Refs whose row is gone are dropped first, so the loop below makes replacements for them.
    std::erase_if(rows_, [](const engine::Ref<engine::GameObject>& row) { return !row; });
    while (static_cast<int>(rows_.size()) < count)
        rows_.emplace_back(engine::Instantiate(*rowTemplate, content->gameObject()));
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        engine::GameObject* row = rows_[static_cast<std::size_t>(i)].get();
        row->SetActive(i < count);
        if (i < count && fill) fill(*row, i);
    }
    shown_ = count;
}

engine::GameObject* PooledList::Row(int index) const {
    // A row that is made but hidden gives null too.
    if (index < 0 || index >= shown_ || index >= static_cast<int>(rows_.size())) return nullptr;
    return rows_[static_cast<std::size_t>(index)].get();
}
