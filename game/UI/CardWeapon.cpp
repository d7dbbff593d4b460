/*
 * Draws one of three card faces, depending on which Init method runs, and keeps `stage` so that
 * later calls can tell which face is up. Each Init method records the stage and `meta` first, then
 * loads the config row through ReadRow, and only then switches nodes and texts. RefreshInfo and
 * AddCard take the current record from WeaponManager into `meta` and both go through ShowStrip,
 * but RefreshInfo sets the fill at once while AddCard tweens it.
 */
#include "UI/CardWeapon.h"

#include <string>

#include "Data/CfgWeapon.h"
#include "Data/CfgWeaponLevel.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/WeaponManager.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/WidgetTweens.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->set_text(std::move(value));
}

}  // namespace

void CardWeapon::Awake() {
    if (!btn) return;
    engine::Ref<CardWeapon> self(this);
    btn->onClick.AddListener([self] {
        if (self) self->OpenFrame();
    });
}

// `cfgId` is stored even when no row exists, while the other fields keep their earlier values.
// Callers stop on false, so the nodes stay as they were although `stage` and `meta` have already
// changed.
bool CardWeapon::ReadRow(int id) {
    cfgId = id;
    const WeaponData* row = CfgWeapon::Instance().GetData(id);
    if (!row) return false;
    quality = row->quality;
    tagg = row->tag;
    element = row->type;
    openRequire = row->open;
    return true;
}

void CardWeapon::Init(const WeaponMeta& weapon, int id) {
    stage = kOwned;
    meta = weapon;
    if (!ReadRow(weapon.cfgId)) return;
    // The row is dereferenced without a test because ReadRow has just found it under the same id.
    look.Draw(*CfgWeapon::Instance().GetData(weapon.cfgId));
    Show(infoNode, true);
    Show(lockNode, false);
    Show(badges, true);
    Show(markUncollect, false);
    Show(strip, true);
    if (txtRate) txtRate->gameObject()->SetActive(false);
    // Undoes the factor of 1 that InitUncollect leaves when the same card is drawn again as owned.
    if (iconGray) iconGray->set_factor(0);
    // Taps open the detail frame only at home, and never from a detail view itself.
    if (btn) btn->set_interactable(id != kOnDetail && HomeManager::Instance() != nullptr);
    RefreshInfo();
}

void CardWeapon::InitInfo(const WeaponMeta& weapon) { Init(weapon, kOnDetail); }

void CardWeapon::InitUncollect(int id) {
    stage = kUncollected;
    meta = {};
    if (!ReadRow(id)) return;
    look.DrawUncollected(*CfgWeapon::Instance().GetData(id));
    Show(infoNode, true);
    Show(lockNode, false);
    Show(badges, false);
    Show(strip, false);
    Show(markUncollect, true);
    engine::LocalizedText::Write(txtLevel.get(), "");
    if (txtRate) txtRate->gameObject()->SetActive(false);
    if (iconGray) iconGray->set_factor(1);
    if (btn) btn->set_interactable(false);
}

void CardWeapon::InitLock(int id) {
    stage = kLocked;
    meta = {};
    if (!ReadRow(id)) return;
    Show(lockNode, true);
    Show(infoNode, false);
    Show(markUncollect, false);
    SetText(txtLock, std::to_string(openRequire));
    if (btn) btn->set_interactable(false);
}

float CardWeapon::ShowStrip() const {
    // No next step means the weapon is at its top level. Otherwise 3 cards held against a step of
    // 12 give the text "3/12" and a fill of 0.25.
    const WeaponLevelData* step = WeaponManager::NextStep(meta);
    if (!step) {
        engine::LocalizedText::Term(txtStrip.get(), "Full");
        return 1;
    }
    engine::LocalizedText::Write(txtStrip.get(), std::to_string(meta.card) + "/" + std::to_string(step->card));
    // A step that asks for no cards counts as full, which avoids dividing by zero. The ratio is
    // not capped: 15 cards against 12 return 1.25.
    return step->card > 0 ? static_cast<float>(meta.card) / static_cast<float>(step->card) : 1.f;
}

void CardWeapon::RefreshInfo() {
    if (stage != kOwned) return;
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        // When the manager has no record of this weapon, the copy given to Init stays in use.
        if (const WeaponMeta* owned = weapons->GetWeaponMeta(meta.cfgId)) meta = *owned;
    }
    // The level is captured by value, so the callable needs neither the card nor `meta` when it
    // runs.
    engine::LocalizedText::Compose(txtLevel.get(), [level = meta.level] {
        return "<size=20>" + engine::Localization::Instance().Get("Lv") + "</size>" + std::to_string(level);
    });
    const float fill = ShowStrip();
    if (stripFill) stripFill->set_fillAmount(fill);
}

void CardWeapon::AddCard() {
    if (WeaponManager* weapons = WeaponManager::Instance()) {
        if (const WeaponMeta* owned = weapons->GetWeaponMeta(meta.cfgId)) meta = *owned;
    }
    // The text jumps to the new count at once, and only the bar takes kFillSeconds to follow. The
    // level label is left alone.
    const float fill = ShowStrip();
    if (stripFill) engine::DOFillAmount(stripFill.get(), fill, kFillSeconds).SetTarget(this);
}

void CardWeapon::OpenFrame() {
    if (stage != kOwned) return;
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenWeaponFrame(meta);
}
