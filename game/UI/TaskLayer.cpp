/*
 * Fills a sheet with one pooled cell for each task and gives the cells back after the sheet has
 * closed. TakeCell is the way in for both the opening list and a late task, and RecycleAll is the
 * bulk way out. OnOpen notes what it changed on the HUD, and AfterClose reads that note to bring
 * the bottom buttons back.
 */
#include "UI/TaskLayer.h"

#include "Controller/CameraHomeController.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/TaskManager.h"
#include "UI/ItemTask.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/tween/DOTween.h"

namespace {

void SetX(engine::Transform* t, float x) {
    t->set_localPosition({x, TaskLayer::kCellY, 0});
}

}  // namespace

// Centres the cells around x 0: two stand at -175 and 175, three at -350, 0 and 350. From three on
// the first stays at -350, so a fourth lands at 700.
float TaskLayer::CellX(int index, int count) {
    if (count <= 1) return 0;
    const float first = count == 2 ? -kCellStep / 2 : -kCellStep;
    return first + kCellStep * static_cast<float>(index);
}

void TaskLayer::Start() {
    // The pool holds a few cells before the list first opens.
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool || !itemPrefab || !content) return;
    std::vector<engine::GameObject*> made;
    // All the cells are taken before the first is returned; recycling each one at once could hand
    // the same cell out again and leave fewer than kPrefilled in the pool.
    for (int i = 0; i < kPrefilled; ++i) made.push_back(pool->GetObj(*itemPrefab, content.get()));
    for (engine::GameObject* cell : made) pool->RecycleObj(cell);
}

ItemTask* TaskLayer::TakeCell(const TaskMeta& meta, float x) {
    if (!itemPrefab || !content) return nullptr;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::GameObject* object = pool ? pool->GetObj(*itemPrefab, content.get()) : engine::Instantiate(*itemPrefab, content->gameObject());
    auto* cell = object ? object->GetComponent<ItemTask>() : nullptr;
    if (!cell) return nullptr;
    cell->Init(meta);
    SetX(cell->transform(), x);
    itemTasks.emplace_back(cell);
    return cell;
}

void TaskLayer::OnOpen() {
    UIHomeManager* hud = UIHomeManager::Instance();
    fingerShown_ = hud && hud->finger && hud->finger->activeSelf();
    hidBottom_ = hud != nullptr;
    if (hud) hud->HideBottomBtns();
    // Drops cells left from an earlier opening, so that opening twice does not list a task twice.
    RecycleAll();
    if (const TaskManager* manager = TaskManager::Instance()) {
        const int count = static_cast<int>(manager->tasks.size());
        for (int i = 0; i < count; ++i) TakeCell(manager->tasks[static_cast<std::size_t>(i)], CellX(i, count));
    }
    // hud needs no check here, since fingerShown_ is true only when a HUD was found above.
    if (fingerShown_) hud->finger->SetActive(false);
}

// The new cell waits at x 800 until RefreshItems slides it into the row.
void TaskLayer::AddTask(const TaskMeta& meta) { TakeCell(meta, kEnterX); }

void TaskLayer::RemoveTask(int taskId) {
    // The cell plays its own exit and goes back to the pool.
    std::erase_if(itemTasks, [taskId](const engine::Ref<ItemTask>& cell) { return !cell || cell->taskId == taskId; });
}

void TaskLayer::UpdateProgress(int taskId, const engine::BigDecimal& current, const engine::BigDecimal& max) {
    for (const auto& cell : itemTasks) {
        if (cell && cell->taskId == taskId) cell->UpdateProgress(current, max);
    }
}

// Spreads the cells over the current count, so it belongs after AddTask or RemoveTask: when one of
// three goes, the other two slide to -175 and 175.
void TaskLayer::RefreshItems() {
    const int count = static_cast<int>(itemTasks.size());
    for (int i = 0; i < count; ++i) {
        ItemTask* cell = itemTasks[static_cast<std::size_t>(i)].get();
        if (!cell) continue;
        engine::DOLocalMoveX(cell->transform(), CellX(i, count), kSlideSeconds).SetTarget(cell->transform());
    }
}

void TaskLayer::OnClose() {
    if (CameraHomeController* camera = engine::FindObjectOfType<CameraHomeController>()) {
        camera->targetScale = camera->originScale;
        camera->isFree = true;
    }
    // The list takes no move lock of its own (the router's screen count holds the avatar), so it
    // releases none: a camera scene running meanwhile keeps its lock.
}

void TaskLayer::AfterClose() {
    RecycleAll();
    UIHomeManager* hud = UIHomeManager::Instance();
    if (hud && hidBottom_) hud->ShowBottomBtns();
    // Cleared so that a second close without an opening does not bring the buttons back again.
    hidBottom_ = false;
    if (hud && hud->finger && hud->finger->activeSelf()) hud->finger->SetActive(false);
    LayerBase::AfterClose();
}

void TaskLayer::RecycleAll() {
    for (const auto& cell : itemTasks) {
        if (cell) cell->Recycle();
    }
    itemTasks.clear();
}
