/*
 * Caches the pedestal's children as looks, shows one of them by star count and stands a pooled
 * model at the node. Init picks from the planes that Start fills, so Start has to come first.
 * DoUpgrade gives the model away and clears model_, after which DoHide shrinks the pedestal alone.
 */
#include "Battle/WeaponStage.h"

#include "Managers/ObjectPoolManager.h"
#include "Tools/Number.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/physics/Collider.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr int kModelDigits = 3;
const engine::Vector3 kSqueezed(0, 0, 5);

}  // namespace

void WeaponStage::Start() {
    for (int i = 0; i < kLooks && i < transform()->childCount(); ++i)
        planes[static_cast<std::size_t>(i)] = transform()->GetChild(i)->gameObject();
}

void WeaponStage::Init(int id, int lv, int sr, int idx) {
    weaponId = id;
    level = lv;
    star = sr;
    index = idx;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    const std::string key = Number::FixNumber(id, kModelDigits);
    if (pool && node && pool->CheckPrefabs(key)) {
        model_ = pool->GetObj(key, node.get());
        if (model_)
            for (engine::Behaviour* part : model_->GetComponentsInChildren<engine::Behaviour>(true)) part->set_enabled(false);
    }
    // Reset first, so a star outside 1-5 hides every look and leaves none in use; star 3 activates
    // planes[2].
    plane = nullptr;
    for (int i = 0; i < kLooks; ++i) {
        engine::GameObject* look = planes[static_cast<std::size_t>(i)].get();
        if (!look) continue;
        look->SetActive(i == sr - 1);
        if (i == sr - 1) plane = look;
    }
}

void WeaponStage::DoHide() {
    if (model_) engine::DOScale(model_->transform(), 0.f, kModelSeconds);
    if (auto* col = GetComponent<engine::Collider>()) col->set_enabled(false);
    engine::Sequence sink = engine::DOTween::Sequence();
    // Child 1 is read below, so two children are the minimum. Otherwise a plain wait of the same
    // length keeps the destruction half a second away.
    if (plane && plane->transform()->childCount() > 1) {
        engine::Transform* look = plane->transform();
        sink.Join(engine::DOScale(look->GetChild(1), kSqueezed, kSinkSeconds))
            .Join(engine::DOScale(look->GetChild(look->childCount() - 1), 0.f, kSinkSeconds));
    } else {
        sink.AppendInterval(kSinkSeconds);
    }
    engine::Ref<engine::GameObject> self(gameObject());
    sink.AppendCallback([self] {
        if (self) engine::Destroy(self.get());
    }).SetTarget(this);
}

void WeaponStage::DoUpgrade(engine::Transform* weapon) {
    if (!model_ || !weapon) return;
    engine::Transform* flying = model_->transform();
    flying->SetParent(nullptr);
    engine::Ref<engine::GameObject> flown = model_;
    engine::Ref<engine::Transform> target(weapon);
    const engine::Prefab* vfx = upgradeVfx;
    engine::DOTween::Sequence()
        .Append(engine::DORotate(flying, engine::Vector3::zero(), kModelSeconds))
        .Append(engine::DOMove(flying, weapon->position(), kModelSeconds))
        .AppendCallback([flown, target, vfx] {
            if (flown) engine::Destroy(flown.get());
            ObjectPoolManager* pool = ObjectPoolManager::Instance();
            if (target && vfx && pool) pool->GetObj(*vfx, target.get());
        })
        .SetTarget(flying);
    // Cleared before the flight ends, so DoHide cannot shrink the flying model and a second
    // DoUpgrade returns at once.
    model_ = nullptr;
}
