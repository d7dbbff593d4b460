#include "Managers/ObjectPoolManager.h"

#include <algorithm>

#include "Battle/Elf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObjects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Prefab;
using engine::Transform;

namespace {

// Every system under the object, active or not, starts over from nothing. Visited in place rather
// than listed: every object handed out passes here.
void RestartParticles(GameObject& obj) {
    obj.ForEachInTree([](GameObject& o) {
        for (const auto& component : o.components()) {
            auto* system = engine::detail::As<ParticleSystem>(component.get());
            if (!system) continue;
            system->Stop(false, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
            system->Clear(false);
            system->Simulate(0, false, true);
            system->Play(false);
        }
    });
}

// Runs an effect once ahead of use, then leaves it stopped and empty.
void WarmParticles(GameObject& copy, float seconds) {
    if (!copy.GetComponent<ParticleSystem>()) return;
    for (ParticleSystem* system : copy.GetComponentsInChildren<ParticleSystem>()) {
        system->Play();
        system->Simulate(seconds, true, true, true);
        system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
}

void PlaceUnder(GameObject& obj, Transform& parent) {
    obj.transform()->set_localPosition(engine::Vector3::zero());
    obj.transform()->set_rotation(parent.rotation());
}

}  // namespace

std::string_view ObjectPoolManager::PoolKey(std::string_view name) { return name.substr(0, name.find('(')); }

void ObjectPoolManager::Awake() {
    Singleton::Awake();
    Prefill(prefabs, kPrefillCount, false);
    Prefill(limitPrefabs, kLimitPrefillCount, true);
}

void ObjectPoolManager::OnDestroy() {
    Singleton::OnDestroy();
    for (auto& [key, prefab] : prefabList) engine::Destroy(prefab.get());
    for (auto& [key, idle] : pool)
        for (auto& obj : idle) engine::Destroy(obj.get());
    prefabList.clear();
    pool.clear();
}

void ObjectPoolManager::Prefill(const std::vector<const Prefab*>& templates, int count, bool warm) {
    for (const Prefab* prefab : templates) {
        if (!prefab) continue;
        for (int i = 0; i < count; ++i) {
            GameObject* copy = MakePrefillCopy(*prefab);
            if (!copy->activeSelf()) {
                // An inactive template gives inactive copies, which are not pooled: the key keeps one
                // as its template (so requests still get copies) and the rest are not made.
                engine::Ref<GameObject>& known = prefabList[std::string(PoolKey(copy->name()))];
                if (!known) {
                    known = copy;
                } else {
                    engine::Destroy(copy);
                }
                break;
            }
            if (warm) WarmParticles(*copy, kWarmSeconds);
            RecycleObj(copy, false);
        }
    }
}

GameObject* ObjectPoolManager::MakePrefillCopy(const Prefab& prefab) {
    // The copy wakes once it sits under its final parent.
    engine::Lifecycle::CreationScope scope;
    GameObject* copy = engine::Instantiate(prefab, gameObject());
    if (canvas && copy->GetComponent<engine::RectTransform>()) copy->SetParent(canvas->gameObject(), false);
    copy->set_name(prefab.name());
    return copy;
}

GameObject* ObjectPoolManager::GetObj(const std::string& objName, Transform* parent, bool isCircle) {
    if (!parent) return nullptr;
    const std::string key(PoolKey(objName));
    GameObject* obj = TakeIdle(key, isCircle);
    if (obj) {
        // Keeps the local pose, so a reused object looks like a new copy whatever its parents' scales.
        if (obj->parent() != parent->gameObject()) obj->SetParent(parent->gameObject(), false);
        obj->SetActive(true);
        PlaceUnder(*obj, *parent);
    } else {
        obj = CopyTemplate(key, parent);
        if (!obj) return nullptr;
    }
    RestartParticles(*obj);
    return obj;
}

GameObject* ObjectPoolManager::GetObj(const std::string& objName) { return GetObj(objName, transform()); }

GameObject* ObjectPoolManager::GetObj(const std::string& objName, const engine::Vector3& pos) {
    return PlaceAt(GetObj(objName, transform()), pos);
}

GameObject* ObjectPoolManager::GetObj(const Prefab& obj, Transform* parent) {
    if (!parent) return nullptr;
    if (CheckPrefabs(std::string(PoolKey(obj.name())))) return GetObj(obj.name(), parent);
    return engine::Instantiate(obj, parent->gameObject());
}

GameObject* ObjectPoolManager::GetObj(const Prefab& obj) { return GetObj(obj, transform()); }

GameObject* ObjectPoolManager::GetObj(const Prefab& obj, const engine::Vector3& pos) {
    const std::string key(PoolKey(obj.name()));
    if (CheckPrefabs(key)) return GetObj(key, pos);
    return PlaceAt(engine::Instantiate(obj, gameObject()), pos);
}

void ObjectPoolManager::RecycleObj(GameObject* obj, bool isReview) {
    if (!obj || !obj->activeSelf()) return;
    if (!isReview) obj->SetActive(false);
    const std::string key(PoolKey(obj->name()));
    engine::Ref<GameObject>& prefab = prefabList[key];
    if (!prefab) prefab = obj;
    auto& idle = pool[key];
    if (std::ranges::find(idle, engine::Ref<GameObject>(obj)) == idle.end()) idle.emplace_back(obj);
}

bool ObjectPoolManager::CheckPrefabs(const std::string& name) const {
    const auto found = prefabList.find(name);
    return found != prefabList.end() && found->second;
}

GameObject* ObjectPoolManager::TakeIdle(const std::string& key, bool isCircle) {
    const auto found = pool.find(key);
    if (found == pool.end()) return nullptr;
    auto& idle = found->second;
    // Idle objects can still go with a parent that was destroyed.
    std::erase_if(idle, [](const engine::Ref<GameObject>& obj) { return !obj; });
    if (idle.empty()) return nullptr;
    GameObject* obj = idle.front().get();
    // Deactivated first so that activating it runs its enable logic afresh; the elf keeps going.
    if (!obj->GetComponent<Elf>()) obj->SetActive(false);
    if (isCircle) {
        obj->SetActive(false);
    } else {
        idle.erase(idle.begin());
    }
    return obj;
}

GameObject* ObjectPoolManager::CopyTemplate(const std::string& key, Transform* parent) {
    const auto found = prefabList.find(key);
    if (found == prefabList.end() || !found->second) return nullptr;
    const GameObject& prefab = *found->second;
    // An inactive copy does not wake; an active one wakes in place.
    engine::Lifecycle::CreationScope scope;
    GameObject* copy = engine::Instantiate(prefab, parent->gameObject());
    copy->SetActive(prefab.activeSelf());
    copy->set_name(key);
    PlaceUnder(*copy, *parent);
    return copy;
}

GameObject* ObjectPoolManager::PlaceAt(GameObject* obj, const engine::Vector3& pos) {
    if (obj) obj->transform()->set_position(pos);
    return obj;
}
