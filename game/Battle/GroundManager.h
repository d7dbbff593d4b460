// The arena: a rectangle centred on the world origin, 2 x width along x and 2 x height along z.
// It builds its look for the battle (the land of the island's season in a stage battle, of the
// mode in a challenge), fills the pool with the battle's markers, keeps the sets of live monsters
// and minions, and answers where things may go. Every random search gives up after a bounded
// number of draws and falls back to a safe point, so a cramped arena cannot hang a frame.
#pragma once

#include <array>
#include <vector>

#include "Battle/EnemyController.h"
#include "Battle/Minion/MinionController.h"
#include "Battle/UnitSet.h"
#include "Managers/Singleton.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

class CoreStage;
class Door;
class ScrollProp;

class GroundManager : public Singleton<GroundManager> {
public:
    static constexpr int kLands = 4;
    static constexpr int kMaxDraws = 64;
    // No spawn lands closer than this to the hero.
    static constexpr float kHeroClearance = 2.f;

    std::array<engine::Ref<engine::GameObject>, kLands> lands;
    const engine::Prefab* warningPlane = nullptr;  // "Range"
    const engine::Prefab* warningArrowPlane = nullptr;  // "RangeArrow"
    const engine::Prefab* warningBossPlane = nullptr;
    const engine::Prefab* bornPlane = nullptr;  // "Monster_born"
    const engine::Prefab* chestBornPlane = nullptr;
    engine::Ref<CoreStage> coreStage;
    std::vector<engine::Ref<Door>> doors;  // 0 the normal gate, 1 the elite gate
    int width = 12;
    int height = 12;
    UnitSet<EnemyController> enemyList;
    UnitSet<MinionController> minionList;
    std::array<const engine::Prefab*, 3> props{};  // the battle pickups; "Copper" and "Heart" among them
    engine::Ref<ScrollProp> scroll;  // the scroll placed on the arena, when there is one

    void Start() override;
    void OnDestroy() override;

    // Only the land of the season (stage) or of the mode (challenge) shows; its music plays.
    void InitBuild();
    // The hero left gate trigger `wave` walking into the arena: before that wave the gate of the
    // stage's difficulty rises behind it.
    void CloseWave(int wave);

    // A random point of the arena, `padding` in from its edges, at least 2 from the hero.
    engine::Vector3 GetRandomEmptyPos(float padding) const;
    // A random point strictly inside the arena within `range` of `vector`, and more than 1 from it
    // unless isIncludeMid. Falls back to `vector` held inside the arena.
    engine::Vector3 GetRoundRandomPos(engine::Vector3 vector, float range, bool isIncludeMid) const;
    bool CheckPosAvailable(engine::Vector3 pos) const;
    // The drops of a monster's death: a copper coin turned to a random angle, a heart.
    void CreateCopper(engine::Vector3 pos) const;
    void CreateHeart(engine::Vector3 pos) const;
    // `vector` plus `range` in a random ground direction, strictly inside the arena.
    engine::Vector3 GetAvailableRandomPos(engine::Vector3 vector, float range) const;
    engine::Vector3 GetRoundPos(engine::Vector3 vector, float range) const { return GetAvailableRandomPos(vector, range); }

private:
    void PrefillPool() const;
    engine::Vector3 HeldInside(engine::Vector3 pos) const;
};
