/*
 * Populates the slime field and carries its slimes' state to and from the save. Waking fills the
 * island roster's slots with new slimes, and the other methods reach them through those slots.
 * Loaded values belong between Awake and Start, since Start can overwrite them by awakening the
 * whole field.
 */
#include "Home/SlimeField.h"

#include <algorithm>
#include <vector>

#include "Home/IslandRoster.h"
#include "Home/Slime.h"
#include "Managers/BuildManager.h"
#include "Managers/FabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"

using engine::Vector3;

// The bounds are ground-plane pairs, so their y is used as z here.
Vector3 SlimeField::RandomSpot() {
    const float x = engine::Random::Range(kSpawnMin.x, kSpawnMax.x);
    const float z = engine::Random::Range(kSpawnMin.y, kSpawnMax.y);
    return Vector3(x, 0, z);
}

void SlimeField::Awake() {
    engine::Transform* self = transform();
    if (self->childCount() > 0) body = self->GetChild(0);
    if (self->childCount() > 1) trigger = self->GetChild(1);
    IslandRoster::Current().slimeField = this;
    InitCrops();
}

void SlimeField::InitCrops() {
    // Without a template the roster slots are left untouched; the later loops therefore test each
    // slot before using it.
    if (!slimePrefab) return;
    auto& slimes = IslandRoster::Current().slimes;
    for (int i = 0; i < kSlimeCount; ++i) {
        engine::GameObject* copy = engine::Instantiate(*slimePrefab, gameObject());
        copy->transform()->set_localPosition(RandomSpot());
        copy->transform()->set_localRotation(engine::Quaternion::Euler(0, engine::Random::Range(0.f, 360.f), 0));
        slimes[static_cast<std::size_t>(i)] = copy->GetComponent<Slime>();
    }
}

void SlimeField::Start() {
    // Someone who has just arrived from the previous island finds a full field.
    const FabManager* fab = FabManager::Instance();
    if (fab && fab->isUp) {
        for (const engine::Ref<Slime>& slime : IslandRoster::Current().slimes)
            if (slime) slime->Awaken();
    }
    InitShape();
}

void SlimeField::InitShape() {
    const BuildManager* build = BuildManager::Instance();
    // Without a build manager the first look is used; a season with no matching child leaves every
    // look hidden.
    const int season = build ? build->season : 0;
    if (!body) return;
    for (int i = 0; i < body->childCount(); ++i) body->GetChild(i)->gameObject()->SetActive(i == season);
}

// A record holds no slot number: its place in the list is what LoadMeta matches on.
SlimeFieldMeta SlimeField::SaveMeta() const {
    std::vector<SlimeMeta> saved;
    for (const engine::Ref<Slime>& slime : IslandRoster::Current().slimes)
        if (slime) saved.push_back(SlimeMeta{slime->state, slime->growTime, slime->hp});
    return SlimeFieldMeta{saved};
}

void SlimeField::LoadMeta(const SlimeFieldMeta& meta) {
    if (!meta.slimes) return;
    const auto& slimes = IslandRoster::Current().slimes;
    // A save of 20 records fills the first 20 of the 26 slimes and leaves the rest as made;
    // surplus records are ignored.
    const std::size_t count = std::min(meta.slimes->size(), slimes.size());
    for (std::size_t i = 0; i < count; ++i) {
        Slime* slime = slimes[i].get();
        if (!slime) continue;
        const SlimeMeta& saved = (*meta.slimes)[i];
        slime->state = saved.state;
        slime->growTime = saved.growTime;
        slime->hp = saved.hp;
    }
}
