/*
 * Runs a timed charge: Init stores the carrier and damage and starts the fuse, and DoExplode,
 * called by the fuse or directly, shows the explosion, deals splash damage through the carrier and
 * gives the object back.
 */
#include "Battle/LizardBomb.h"

#include "Battle/CharacterControl.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace {

constexpr const char* kFuse = "DoExplode";
constexpr int kCarrierSide = 0;
constexpr int kBlastCount = 2;

}  // namespace

void LizardBomb::Awake() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (pool && hitAmin) pool->RecycleObj(engine::Instantiate(*hitAmin, pool->gameObject()));
}

void LizardBomb::Init(CharacterControl* characterControl, int q, float a) {
    parent = characterControl;
    quality = q;
    atk = a;
    timeMax = kFuseSeconds;
    Invoke(kFuse, &LizardBomb::DoExplode, timeMax);
}

void LizardBomb::DoExplode() {
    // A bomb set off early by its carrier's death must not go off again in its next life.
    CancelInvoke(kFuse);
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    // The carrier may have been destroyed while the fuse ran; then there is no blast, but the bomb
    // is still put away below.
    if (CharacterControl* carrier = parent.get()) {
        if (pool && hitAmin) pool->GetObj(*hitAmin, carrier->transform());
        carrier->Splash(atk, kCarrierSide, ElementType::Fire, kBlastRange, BuffType::Non, kBlastCount, 0);
    }
    if (pool) {
        pool->RecycleObj(gameObject());
    } else {
        // With no pool to return to, switching the object off at least takes the spent bomb out of
        // the scene.
        gameObject()->SetActive(false);
    }
}
