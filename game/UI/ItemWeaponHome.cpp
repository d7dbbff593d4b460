/*
 * Runs one equip slot: Init stores the weapon and draws its look, and RefreshInfo updates the
 * parts that change with level and cards. A tap goes to DoReplaced while the panel has a card
 * ready, and to OpenFrame otherwise. DoShake and StopShake share the `shake_` sequence and the
 * mask, so the two change together.
 */
#include "UI/ItemWeaponHome.h"

#include <string>

#include "Data/CfgWeapon.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/WeaponManager.h"
#include "UI/CardWeapon.h"
#include "UI/WeaponPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr float kPopScale = 1.1f;
constexpr float kPopSeconds = 0.1f;

}  // namespace

void ItemWeaponHome::Awake() {
    if (!btn) return;
    engine::Ref<ItemWeaponHome> self(this);
    btn->onClick.AddListener([self] {
        if (!self) return;
        // The panel is asked at the time of the tap, so the same listener serves both modes.
        if (self->panel && self->panel->cardReady) self->DoReplaced();
        else self->OpenFrame();
    });
}

// The shake loops without end, so it has to be stopped before the transform it turns goes away.
void ItemWeaponHome::OnDestroy() { shake_.Kill(); }

void ItemWeaponHome::Init(const WeaponMeta& weapon) {
    meta = weapon;
    cfgId = weapon.cfgId;
    if (const WeaponData* row = CfgWeapon::Instance().GetData(cfgId)) {
        quality = row->quality;
        tagg = row->tag;
        element = row->type;
        look.Draw(*row);
    }
    RefreshInfo();
}

void ItemWeaponHome::RefreshInfo() {
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        // The manager's record replaces the copy given to Init, so a refresh after a level-up
        // shows the new level. A weapon the manager does not have keeps the stored copy.
        if (const WeaponMeta* owned = weapons->GetWeaponMeta(cfgId)) meta = *owned;
    }
    engine::LocalizedText::Compose(txtLevel.get(), [level = meta.level] { return engine::Localization::Instance().Get("Lv") + std::to_string(level); });
    if (arrow) arrow->SetActive(WeaponManager::HasCardsForLevelUp(meta));
    // The first star has no mark: star 3 lights marks 0 and 1, and star 1 lights none.
    const int lit = WeaponManager::GetStar(meta.level) - 1;
    for (int k = 0; k < kStars; ++k) {
        if (stars[static_cast<std::size_t>(k)]) stars[static_cast<std::size_t>(k)]->SetActive(k < lit);
    }
}

void ItemWeaponHome::OpenFrame() {
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenWeaponFrame(meta);
    // Stopping the shake also straightens the slot, so the pop to 1.1 and back plays on an upright
    // cell.
    StopShake();
    engine::Transform* t = transform();
    engine::DOTween::Sequence()
        .Append(engine::DOScale(t, kPopScale, kPopSeconds))
        .Append(engine::DOScale(t, 1.f, kPopSeconds))
        .SetTarget(t);
}

void ItemWeaponHome::DoShake() {
    // Any earlier shake is ended first, so repeated calls never leave two sequences turning the
    // same transform.
    shake_.Kill();
    engine::Transform* t = transform();
    shake_ = engine::DOTween::Sequence()
                 .Append(engine::DOLocalRotate(t, {0, 0, -kShakeAngle}, kShakeStepSeconds))
                 .Append(engine::DOLocalRotate(t, {0, 0, kShakeAngle}, kShakeStepSeconds))
                 .SetLoops(-1)
                 .SetDelay(engine::Random::Range(0.f, kShakeDelayMax))
                 .SetTarget(t);
    if (mask) mask->SetActive(true);
}

void ItemWeaponHome::StopShake() {
    shake_.Kill();
    // Killing the sequence leaves the slot at whatever angle it had reached, so the rotation is
    // reset by hand.
    transform()->set_localRotation(engine::Quaternion::identity());
    if (mask) mask->SetActive(false);
}

void ItemWeaponHome::DoReplaced() {
    if (panel) panel->Replace(meta);
}
