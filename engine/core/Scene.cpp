/*
 * Registers scene builders and switches between scenes. LoadScene and LoadSceneAsync only record a
 * request; Advance carries it out, a direct load taking precedence over the background queue.
 * Every switch ends in Activate, which empties the old scene before building the new one.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defined where GameObject is complete, because destroying roots_ needs the full type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& r : roots_) roots.push_back(r.get());
    return roots;
}

SceneManager::SceneManager() : active_(std::make_unique<Scene>("")) {}
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return Engine::Current().scenes(); }

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.contains(name); }

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) return false;
    // A second request before the next Advance replaces the first.
    pendingLoad_ = name;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) return nullptr;
    std::shared_ptr<AsyncOperation> op(new AsyncOperation(name));
    loads_.push_back(op);
    return op;
}

void SceneManager::BuildNow(const std::string& name, const Builder& builder) { Activate(name, builder); }

bool SceneManager::BuildNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return false;
    Builder builder = it->second;  // a builder may register scenes
    Activate(name, builder);
    return true;
}

void SceneManager::Advance() {
    if (!pendingLoad_.empty()) {
        // Taken out before building, so a LoadScene made by the builder is kept for the next
        // Advance.
        std::string name = std::exchange(pendingLoad_, {});
        // A direct load replaces any background load still running.
        loads_.clear();
        BuildNow(name);
        return;
    }
    if (loads_.empty()) return;
    // Loads complete one after another, like a single loading thread.
    std::shared_ptr<AsyncOperation> op = loads_.front();
    constexpr float kStep = 0.9f / kLoadFrames;
    // Three calls give 0.3, 0.6 and 0.9, and the third can already activate. Only the front load
    // advances, so one held at 0.9 also holds those queued behind it.
    if (op->progress_ < 0.9f) op->progress_ = std::min(0.9f, op->progress_ + kStep);
    if (op->progress_ >= 0.9f && op->allowSceneActivation) {
        // Removed first, since the builder may queue loads of its own; op keeps the operation
        // alive.
        loads_.erase(loads_.begin());
        BuildNow(op->sceneName_);
        op->progress_ = 1.f;
        op->isDone_ = true;
    }
}

// Relies on DestroyNow taking the object out of roots_. Reading the front afresh each time also
// catches roots added by callbacks.
void SceneManager::DestroyScene(Scene& scene) {
    Lifecycle& lifecycle = Engine::Current().lifecycle();
    while (!scene.roots_.empty()) lifecycle.DestroyNow(scene.roots_.front().get());
}

void SceneManager::Activate(const std::string& name, const Builder& builder) {
    DestroyScene(*active_);
    // Replaced before the builder runs, so objects created without a parent join the new scene.
    active_ = std::make_unique<Scene>(name);
    Lifecycle::CreationScope scope;
    builder(*active_);
}

void SceneManager::UnloadAll() {
    loads_.clear();
    pendingLoad_.clear();
    // The active scene goes first, while the kept objects its callbacks may use still exist.
    DestroyScene(*active_);
    DestroyScene(kept_);
}

}  // namespace engine
