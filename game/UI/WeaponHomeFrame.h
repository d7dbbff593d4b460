// The weapon detail frame, over the gear screen or the forge: the weapon's card, name, attack,
// tag and element, the six lines its levels unlock with the star marks, and outside the forge
// the level-up (the weapon's own cards and copper) and the equip buttons.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Managers/PropMeta.h"
#include "Managers/WeaponMeta.h"
#include "UI/LayerBase.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Shadow.h"

namespace engine {
class GameObject;
}  // namespace engine

class CardWeapon;
struct WeaponData;

class WeaponHomeFrame : public LayerBase {
public:
    static constexpr int kLines = 6;
    static constexpr int kStars = 5;
    // The level that lights each description line; star k shows from line k + 1's.
    static constexpr std::array<int, kLines> kThresholds{1, 10, 25, 40, 60, 80};
    static constexpr float kHomeHeight = 1210;
    static constexpr float kForgeHeight = 1060;
    static constexpr const char* kLockedColor = "#6D6D6DCC";
    static constexpr std::array<const char*, 5> kQualityColors{"#1FA929", "#1678CC", "#9A27E6", "#EB8006", "#CE1133"};
    static constexpr const char* kShortColor = "FF5033";
    static constexpr float kShortShadow = 0.3f, kEnoughShadow = 0.4f;
    static constexpr float kPopScale = 1.2f, kPopSeconds = 0.15f;

    WeaponHomeFrame() { counted = false; }

    int cfgId = 0;  // the weapon shown
    engine::Ref<CardWeapon> card;
    engine::Ref<engine::Image> bg, imgTag, imgElement, imgCardIcon;
    engine::Ref<engine::Text> txtName, txtAtk, txtTag, txtElement, txtCard, txtCopper;
    std::array<engine::Ref<engine::Text>, kLines> txtTexts;
    std::array<engine::Ref<engine::GameObject>, kStars> stars;
    engine::Ref<engine::Button> btn, btnUse;
    engine::Ref<engine::GrayEffect> btnGray;
    engine::Ref<engine::Shadow> cardShadow;
    engine::Ref<engine::GameObject> btnMax, vfxLevel;
    std::vector<std::string> bgSprites, cardIconSprites, tagSprites, elementSprites;  // by quality, tag, element
    // What the last level-up lacked, for the shortage popup.
    std::vector<PropMeta> shortageList;

    void Awake() override;
    void Init(const WeaponMeta& weapon);
    void RefreshInfo();
    // Levels the weapon up; short of copper it hands the shortfall to the shortage popup, unless
    // `isFill` says the popup has just paid for it.
    void DoLevelUp(bool isFill);
    void DoEquip();

    static bool LineLit(int line, int level);  // line 1-6
    static bool StarShown(int star, int level);  // star 1-5
    static int Attack(const WeaponData& row, int level);

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    WeaponMeta* Meta() const;
    bool OverForge() const;
};
