// One cell of the partners screen: a partner's portrait, name, level and boost when owned, its
// card strip toward the next level (or what it still needs), and its red mark. Its state sorts
// it into the screen's sections.
#pragma once

#include <string>
#include <vector>

#include "Managers/PartnerMeta.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class ItemPartner : public engine::Behaviour {
public:
    // Owned, obtainable now, locked, not on this island.
    static constexpr int kOwned = 2, kObtainable = 1, kLocked = 0, kUnavailable = -1;
    static constexpr float kOwnedStripY = -138, kNewStripY = -115;
    static constexpr float kOwnedBgHeight = 327, kNewBgHeight = 304, kBgWidth = 286;
    static constexpr float kOwnedBgY = 11.15f, kNewBgY = 22.6f;
    static constexpr float kOwnedPortraitY = -26.2f, kNewPortraitY = -37;

    PartnerMeta meta;
    int cfgId = 0;
    int quality = 0;
    int level = 0;
    int state = kLocked;

    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> txtName, txtLevel, txtRequire, txtCard, txtRate, txtDesc, txtValue;
    engine::Ref<engine::GameObject> infoNode, unableNode, markRed, btnUncollect, rateNode, dutyNode;
    engine::Ref<engine::Image> bg, portrait, tagKind, stripFill;
    engine::Ref<engine::GrayEffect> portraitGray;
    engine::Ref<engine::RectTransform> strip;
    std::vector<std::string> portraits;  // by cfgId - 2
    std::vector<std::string> bgSprites;  // 0 not owned, then quality + 1
    std::vector<std::string> kindSprites;

    void Awake() override;
    void Init(const PartnerMeta& data);
    void InitUnable(const PartnerMeta& data);
    void InitInfo(const PartnerMeta& data);
    void RefreshDesc();
    void UpdateCost();
    void RefreshMark();
    void Refresh() { Init(meta); }
    void OpenInfo();
    bool MarkShown() const;

private:
    // The cell keeps a copy; cards and timers change in the roster.
    void Sync();
    void Place(engine::Component* part, float y);
};
