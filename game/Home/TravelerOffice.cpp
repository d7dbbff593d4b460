/*
 * Shows the body child whose index equals the season and hides its siblings; a season beyond the
 * last child hides them all. Current searches the scene on every call.
 */
#include "Home/TravelerOffice.h"

#include "Managers/BuildManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"

void TravelerOffice::InitShape() {
    const BuildManager* build = BuildManager::Instance();
    engine::GameObject* self = gameObject();
    if (!build || self->childCount() == 0) return;
    engine::GameObject* body = self->GetChild(0);
    for (int i = 0; i < body->childCount(); ++i) body->GetChild(i)->SetActive(i == build->season);
}

TravelerOffice* TravelerOffice::Current() { return engine::FindObjectOfType<TravelerOffice>(); }
