/*
 * Checks the role before touching anything, so a failed request changes nothing; only then is the
 * old model destroyed and its replacement instantiated under the stage's object.
 */
#include "Tools/ExhibitStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObjects.h"

void ExhibitStage::Start() { Init(0); }

void ExhibitStage::Init(int roleId) {
    if (!stage || roleId < 0 || roleId >= static_cast<int>(bodyPrefabs.size())) return;
    const engine::Prefab* body = bodyPrefabs[static_cast<std::size_t>(roleId)];
    if (!body) return;
    if (hero) engine::Destroy(hero.get());
    hero = engine::Instantiate(*body, stage->gameObject());
    hero->transform()->Rotate(engine::Vector3(0, kTurnDegrees, 0));
}
