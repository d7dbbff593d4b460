/*
 * Gives a unit a bar on a world-space canvas that shows its health and armour. OnEnable fetches
 * the bar and looks up its parts, UpdateHealthBar fills it and decides whether it shows, and
 * LateUpdate keeps it above the unit. DeleteBar hands it back, after which the other calls do
 * nothing until the unit is enabled again.
 */
#include "Battle/HealthBar.h"

#include <algorithm>

#include "Battle/CharacterControl.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void HealthBar::OnEnable() {
    cam = engine::Camera::main();
    characterControl = GetComponent<CharacterControl>();
    if (!healthUITemplate) return;
    // A unit enabled again (revived) keeps one bar, not the old one left standing.
    DeleteBar();
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>()) {
        // The bar is placed by world position, which suits only a canvas that lives in world
        // space.
        if (canvas->renderMode() != engine::RenderMode::WorldSpace) continue;
        engine::GameObject* bar = pool ? pool->GetObj(*healthUITemplate, canvas->transform())
                                       : engine::Instantiate(*healthUITemplate, canvas->gameObject());
        if (!bar || bar->transform()->childCount() < 2) continue;
        UIbar = bar;
        // The parts are found by order, not by name: child 0 is the health fill, child 1 the
        // armour node, whose own first child is the armour fill. Reordering the prefab breaks
        // this.
        healthSlider = bar->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
        armorNode = bar->transform()->GetChild(1)->gameObject();
        engine::Transform* armour = armorNode->transform();
        armorSlider = armour->childCount() > 0 ? armour->GetChild(0)->gameObject()->GetComponent<engine::Image>() : nullptr;
        // Stays hidden until the first UpdateHealthBar decides.
        bar->SetActive(false);
        if (auto* rect = bar->GetComponent<engine::RectTransform>()) startY = rect->sizeDelta().y;
    }
    // The angle is set only here; LateUpdate changes the position alone.
    if (UIbar && cam) UIbar->transform()->set_forward(-cam->transform()->forward());
}

void HealthBar::UpdateHealthBar(float currentHealth, float maxHealth, float armor) {
    // Also guards the divisions by maxHealth below.
    if (!UIbar || maxHealth <= 0) return;
    if (armor > 0) {
        UIbar->SetActive(true);
        if (armorNode) armorNode->SetActive(true);
        // Armour is measured against maximum health: 30 on 100 fills 0.3, and 150 is capped at a
        // full bar.
        if (armorSlider) armorSlider->set_fillAmount(std::min(armor / maxHealth, 1.f));
    } else {
        if (armorNode) armorNode->SetActive(false);
        // Without armour the bar shows only for a wounded, living unit: 60 of 100 shows, 100 of
        // 100 and 0 do not.
        UIbar->SetActive(currentHealth > 0 && currentHealth < maxHealth);
    }
    if (healthSlider) healthSlider->set_fillAmount(currentHealth / maxHealth);
}

// Runs after the Update calls of the frame, so the bar does not trail a unit that moved in them.
void HealthBar::LateUpdate() {
    if (!UIbar) return;
    engine::Vector3 at = transform()->position() + engine::Vector3::up() * kLift;
    // Pulled toward the camera so the unit's own model is less likely to cover it.
    if (cam) at -= cam->transform()->forward() * kTowardCamera;
    UIbar->transform()->set_position(at);
}

void HealthBar::DeleteBar() {
    if (!UIbar) return;
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
        // An idle bar is ignored by the pool: show it so it is taken back.
        UIbar->SetActive(true);
        pool->RecycleObj(UIbar.get());
    } else {
        engine::Destroy(UIbar.get());
    }
    UIbar = nullptr;
}
