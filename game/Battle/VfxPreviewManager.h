// Gets the battle ready before the fight: it builds the battle's weapon list from the equip slots
// and the scene's extra weapons, and puts one copy of every weapon's shot and effects, of every
// extra effect and of every monster of the map into the pool, then has the camera draw a frame, so the first real use takes a ready copy.
// It also keeps the monster templates by name, from which the spawn markers take their monster.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Managers/Singleton.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

class VfxPreviewManager : public Singleton<VfxPreviewManager> {
public:
    static constexpr int kMaxWeapons = 6;
    static constexpr int kExtraLevel = 100;
    static constexpr int kExtraCard = 1;
    static constexpr float kRenderDelay = 0.1f;

    engine::Ref<engine::Transform> stage;
    std::vector<const engine::Prefab*> vfxList;
    std::vector<const engine::Prefab*> weaponTemplates;  // id n at n - 1
    std::vector<const engine::Prefab*> monsterTemplates;
    std::unordered_map<std::string, const engine::Prefab*> monsterList;

    void Start() override;
    void OnDestroy() override;
    void ShowPreview();
    // The template of a monster figure, or none.
    const engine::Prefab* GetMonsterObj(const std::string& figure) const;

private:
    void TakeWeapons() const;
    // The duel opponent's weapons, then the hero's.
    std::vector<int> WeaponsToWarm() const;
    void WarmWeapon(int cfgId, engine::GameObject& shelf) const;
    void Warm(const engine::Prefab* prefab) const;
    void WarmMonster(const engine::Prefab& prefab) const;
};
