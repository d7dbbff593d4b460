// The scene's pool of short-lived objects. A finished object is deactivated and kept under a key
// made from its name instead of being destroyed, and the next request for that key takes it back;
// with none idle, a copy of the key's template is made. One pool per scene, not kept across loads.
// Objects in use are not tracked: they go with their scene.
//
// A key's template is the first object ever returned under it (prefilling returns its copies, so
// the first copy). A new copy is the engine's copy of the live template: it takes the template's
// state at that moment, its active flag included, even while the template itself is in use.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Managers/Singleton.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

class ObjectPoolManager : public Singleton<ObjectPoolManager> {
public:
    static constexpr int kPrefillCount = 20;
    static constexpr int kLimitPrefillCount = 5;
    static constexpr float kWarmSeconds = 2.f;

    // Set by the scene before the pool wakes: templates prefilled with 20 copies each, and
    // templates prefilled with 5 copies each whose particle systems are warmed.
    std::vector<const engine::Prefab*> prefabs;
    std::vector<const engine::Prefab*> limitPrefabs;
    // Parent of the prefilled copies of screen-space (UI) templates.
    engine::Ref<engine::Transform> canvas;

    // The name up to its first "(": a copy "Coin(Clone)" pools with its template "Coin".
    static std::string_view PoolKey(std::string_view name);

    // An object of the key of objName, active, under `parent` at local position zero with the
    // parent's rotation, its particle systems restarted. Nothing without a parent, or for a key
    // with neither an idle object nor a template. With isCircle the object stays first in line,
    // so the next request hands out the same one again, restarted.
    engine::GameObject* GetObj(const std::string& objName, engine::Transform* parent, bool isCircle = false);
    // Under the pool's own transform.
    engine::GameObject* GetObj(const std::string& objName);
    // Under the pool's own transform, at world position pos.
    engine::GameObject* GetObj(const std::string& objName, const engine::Vector3& pos);
    // Pooled when the template's key is known; otherwise a plain copy of the template, which joins
    // the pool when it is first returned.
    engine::GameObject* GetObj(const engine::Prefab& obj, engine::Transform* parent);
    engine::GameObject* GetObj(const engine::Prefab& obj);
    engine::GameObject* GetObj(const engine::Prefab& obj, const engine::Vector3& pos);

    // Deactivates obj and keeps it for its key. An inactive obj is ignored (idle or not in use).
    // With isReview it stays visible: a way to register a visible object as the key's template.
    void RecycleObj(engine::GameObject* obj, bool isReview = false);

    // Whether `name` is a key with a template.
    bool CheckPrefabs(const std::string& name) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Prefill(const std::vector<const engine::Prefab*>& templates, int count, bool warm);
    engine::GameObject* MakePrefillCopy(const engine::Prefab& prefab);
    engine::GameObject* TakeIdle(const std::string& key, bool isCircle);
    engine::GameObject* CopyTemplate(const std::string& key, engine::Transform* parent);
    static engine::GameObject* PlaceAt(engine::GameObject* obj, const engine::Vector3& pos);

    // The template of each key.
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> prefabList;
    // The idle objects of each key, in the order they were returned.
    std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> pool;
};
