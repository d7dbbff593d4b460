// One of the forge's three cards: a weapon of a fixed quality with the cards it grants, its pick
// chance, two extra backs for the multipliers 2 and 3, masks over it once won (or while the light
// is elsewhere), and the "got" and "new" marks. Winning it grants the cards to the collection and
// flies a burst of small card icons into the weapon's card strip.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CardSmith : public engine::Behaviour {
public:
    static constexpr int kMasks = 3;
    static constexpr float kCountHiddenY = -220;
    static constexpr float kCountRiseY = -180;
    static constexpr float kCountRestY = -195;
    static constexpr float kMaskAlpha = 0.5f;
    static constexpr int kFlyingIcons = 20;
    static constexpr float kIconSize = 60;
    static constexpr float kIconSpread = 160;

    int cfgId = 0;
    int num = 0;  // cards at multiplier 1
    int quality = 1;
    bool abled = true;  // still in play
    bool isNew = false;  // the player does not own the weapon

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Transform> weaponCard;  // pulses when won
    engine::Ref<engine::Image> frame;           // the weapon card's quality frame
    engine::Ref<engine::Image> icon;            // the weapon's picture
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Image> strip;           // owned cards toward the next level
    engine::Ref<engine::Text> txtStrip;
    engine::Ref<engine::Text> txtRate;
    std::array<engine::Ref<engine::Image>, 2> cardExtras;
    engine::Ref<engine::Transform> countNode;
    engine::Ref<engine::Image> countIcon;
    engine::Ref<engine::Text> txtCount;
    std::array<engine::Ref<engine::Image>, kMasks> masks;
    engine::Ref<engine::GameObject> got;
    engine::Ref<engine::GameObject> newMark;
    std::array<engine::Ref<engine::GameObject>, 2> effects;  // qualities 3 and 4
    std::vector<std::string> qualitySprites;  // frames and backs by quality 1-4
    std::vector<std::string> weaponSprites;   // by weapon id 1-50
    const engine::Prefab* iconPrefab = nullptr;  // the flying card icon
    engine::AudioClipPtr cardSound;

    // `received` above 0: won already, with that multiplier.
    void Init(int id, int count, int received);
    void SetRate(const std::string& text);
    void Show();
    void ShowNum();
    // The cards at multiplier `copy` (1 to 3): the extra backs and the count.
    void DoExtra(int copy);
    // Grants `count` cards of the weapon and plays the win.
    void DoReveive(int count);
    void ShowMasks(bool shown);
    void FadeMasks(float alpha, float duration);

private:
    void ShowWeapon();
    void FlyIcons();
    void ShowReceived();
};
