// One weapon card: an owned weapon with its level and card strip, an unlocked one not yet
// collected, or a locked one with the star level that unlocks it. The weapon tab's grid, the
// detail frame and the forge show weapons on it.
#pragma once

#include "Managers/WeaponMeta.h"
#include "UI/WeaponLook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class CardWeapon : public engine::Behaviour {
public:
    static constexpr int kOwned = 0, kUncollected = -1, kLocked = -2;
    // Where an owned card shows.
    static constexpr int kOnTab = 0, kOnForge = 1, kOnDetail = 2;
    static constexpr float kFillSeconds = 0.3f;

    WeaponLook look;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GrayEffect> iconGray;
    engine::Ref<engine::GameObject> infoNode, badges, strip, markUncollect, lockNode;
    engine::Ref<engine::Image> stripFill;
    engine::Ref<engine::Text> txtLevel, txtStrip, txtLock, txtRate;

    int stage = kLocked;
    WeaponMeta meta;  // the owned record as last drawn
    int cfgId = 0, quality = 0, tagg = 0, element = 0, openRequire = 0;

    void Awake() override;
    void Init(const WeaponMeta& weapon, int id);
    void InitUncollect(int id);
    void InitLock(int id);
    // The owned face for a detail view: it takes no taps.
    void InitInfo(const WeaponMeta& weapon);
    // The level and the card strip, from the collection's record when it holds the weapon.
    void RefreshInfo();
    // The strip fills up to the cards now held.
    void AddCard();
    void OpenFrame();

private:
    bool ReadRow(int id);
    // Writes the strip's text, the cards held against the next level's ("Full" at the top), and
    // returns its fill.
    float ShowStrip() const;
};
