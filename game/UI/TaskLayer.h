// The task list: every open task as a cell with its reward, progress and a claim or a go mark,
// on a sheet that slides up from the bottom. The chain adds, removes and redraws cells while the
// screen is open; closing it hands every cell back to the pool.
#pragma once

#include <vector>

#include "Managers/TaskMeta.h"
#include "UI/LayerBase.h"
#include "engine/core/Prefab.h"
#include "engine/math/BigDecimal.h"

class ItemTask;

class TaskLayer : public LayerBase {
public:
    static constexpr float kCellY = 158;
    static constexpr float kCellStep = 350;  // between the cells of three; half of it for two
    static constexpr float kEnterX = 800;    // where a new cell waits before it slides in
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr int kPrefilled = 4;

    const engine::Prefab* itemPrefab = nullptr;
    engine::Ref<engine::Transform> content;  // the cells' parent
    std::vector<engine::Ref<ItemTask>> itemTasks;

    void Start() override;

    void AddTask(const TaskMeta& meta);
    void RemoveTask(int taskId);
    void UpdateProgress(int taskId, const engine::BigDecimal& current, const engine::BigDecimal& max);
    void RefreshItems();

    // The x of cell `index` of `count`.
    static float CellX(int index, int count);

protected:
    void OnOpen() override;
    void OnClose() override;
    void AfterClose() override;

private:
    ItemTask* TakeCell(const TaskMeta& meta, float x);
    void RecycleAll();
    bool fingerShown_ = false;
    bool hidBottom_ = false;
};
