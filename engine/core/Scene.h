// Scenes: registered by name with a builder, loaded now (at the end of the frame) or in the
// background with progress and held activation. Activation destroys the current scene's objects
// (with their callbacks), keeps the objects marked DontDestroyOnLoad, then builds the new scene
// inside one creation scope so all of its Awake/OnEnable run before any of its Start.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// A background load. Progress rises over a few frames to 0.9; while activation is held it waits
// there; once allowed, the scene activates at the end of that frame and progress becomes 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    explicit AsyncOperation(std::string name) : sceneName_(std::move(name)) {}
    std::string sceneName_;
    float progress_ = 0;
    bool isDone_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    static SceneManager& Current();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    // Switches at the end of the frame. Unknown names are ignored (returns false).
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Replaces the active scene at once; for tests and the first scene of a run.
    void BuildNow(const std::string& name, const Builder& builder);
    bool BuildNow(const std::string& name);

    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return kept_; }
    // Called once per frame by the engine, in the scene phase.
    void Advance();
    // Called when the engine shuts down: destroys every object, kept ones included.
    void UnloadAll();

    // Frames a background load takes to reach 0.9.
    static constexpr int kLoadFrames = 3;

private:
    void Activate(const std::string& name, const Builder& builder);
    void DestroyScene(Scene& scene);

    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    Scene kept_{"DontDestroyOnLoad"};
    std::string pendingLoad_;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
};

}  // namespace engine
