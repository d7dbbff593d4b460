// The compact partner card other screens carry (the machine screen its machine's partner, the
// order screen the hot sale's): portrait, level and boost, the card strip, and a tap that opens
// the partner's detail frame.
#pragma once

#include <string>
#include <vector>

#include "Managers/PartnerMeta.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class CardPartner : public engine::Behaviour {
public:
    PartnerMeta meta;
    int cfgId = 0;
    int quality = 0;
    int level = 0;
    int cardRequire = 1;

    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Image> portrait, portraitBg, cardIcon, stripFill;
    engine::Ref<engine::GrayEffect> portraitGray;
    engine::Ref<engine::Text> txtLevel, txtCard, txtRate, txtName;
    engine::Ref<engine::GameObject> rateNode, notCollected, btnShop, btnUp;
    std::vector<std::string> portraits;  // by cfgId
    std::vector<std::string> cardSprites, stripSprites;  // by quality

    void Awake() override;
    // The record of that duty as it stands in the roster.
    void Init(int duty);
    void Init(const PartnerMeta& data);
    void Refresh();
    void OpenInfo();
};
