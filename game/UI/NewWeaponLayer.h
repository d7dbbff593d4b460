// The reveal of a weapon the forge has just brought for the first time: its title, card, quality
// and name pop in one after the other, then the close button rises. Closing it lets the forge
// go on: the forge hands its next step to the screen's follow-up (LayerBase::onClosed).
#pragma once

#include <functional>
#include <string_view>

#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"

class CardWeapon;

class NewWeaponLayer : public LayerBase {
public:
    static constexpr float kGrow = 1.2f, kGrowSeconds = 0.2f, kSettleSeconds = 0.1f;
    static constexpr float kCloseDrop = 350, kCloseRiseSeconds = 0.2f;

    NewWeaponLayer() { counted = false; }

    engine::Ref<engine::Transform> titleNode, cardNode;
    engine::Ref<CardWeapon> card;
    engine::Ref<engine::Text> txtPrefix, txtName;
    engine::AudioClipPtr openSound, popSound;

    // Shows the owned weapon `cfgId`; nothing without its record.
    void Init(int cfgId);
    // The scene's reveal screen shown for `cfgId`; `then` runs once it is closed.
    static void Open(int cfgId, std::function<void()> then);
    // The quality word of the prefix, by the weapon's quality 1 to 4.
    static std::string_view PrefixTerm(int quality);

protected:
    void OnClose() override;

private:
    float closeY_ = 0;
    bool closeYKept_ = false;
};
