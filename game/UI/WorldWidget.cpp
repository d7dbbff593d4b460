/*
 * Places a prefab's copy on the island's shared canvas and turns it towards the main camera.
 */
#include "UI/WorldWidget.h"

#include "Managers/BuildManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

engine::GameObject* MakeOnWorldCanvas(const engine::Prefab& prefab, engine::Vector3 position) {
    const BuildManager* build = BuildManager::Instance();
    engine::Canvas* canvas = build ? build->worldCanvas.get() : nullptr;
    if (!canvas) return nullptr;
    engine::GameObject* made = engine::Instantiate(prefab, canvas->gameObject());
    made->transform()->set_position(position);
    // With the camera looking along (0, 0, 1), forward becomes (0, 0, -1). Without a main camera
    // the rotation from Instantiate stays.
    if (engine::Camera* camera = engine::Camera::main()) made->transform()->set_forward(-camera->transform()->forward());
    return made;
}
