// The weapon tab of the gear screen: the six equip slots and a grid of a card for every weapon,
// the owned and the unlocked ones first in the chosen order, then the locked ones under their
// heading by the star level that unlocks them. The cards are made the first time the screen
// shows in a home scene; from then on the collection mirrors its changes into the tab.
// Equipping into a full set of slots lifts the card out of the grid and shakes the occupied
// slots until the player taps the one to replace (or the mask to give up).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Managers/WeaponMeta.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class CardWeapon;
class EquipLayer;
class ItemWeaponHome;
class TagFrame;

// Where the grid puts its cards: owned and uncollected ones in rows of four from the top, then
// the locked heading and the locked cards below them.
struct WeaponGrid {
    static constexpr int kColumns = 4;
    static constexpr float kColumnStep = 255;
    static constexpr float kRowStep = 346;
    static constexpr float kFirstX = -382;
    static constexpr float kFirstY = -178;
    static constexpr float kHeadingGap = 150;
    static constexpr float kHeadingRise = 20;
    static constexpr float kLockedFirstY = -398;
    static constexpr float kLockedTail = 183;

    // The b-th shown card.
    static engine::Vector2 Card(int b);
    // The heading over the locked cards after `shown` cards.
    static float HeadingY(int shown);
    // The k-th locked card after `shown` cards.
    static engine::Vector2 Locked(int k, int shown);
    // How deep the cards reach.
    static float Depth(int shown, int locked);
};

class WeaponPanel : public engine::Behaviour {
public:
    static constexpr int kWeapons = 50;
    static constexpr int kSlots = 6;
    static constexpr float kShuffleDrop = -100;
    static constexpr float kShuffleSeconds = 0.4f;
    static constexpr float kInertiaDelay = 0.2f;
    static constexpr float kSlideFrom = 250;
    static constexpr float kSlideAway = 350;
    static constexpr float kSlideInSeconds = 0.4f;
    static constexpr float kSlideOutSeconds = 0.2f;
    static constexpr float kTagShift = 400;
    static constexpr float kTagSeconds = 0.35f;
    static constexpr float kEquipGrow = 1.2f;
    static constexpr float kEquipGrowSeconds = 0.2f;
    static constexpr float kEquipSettleSeconds = 0.1f;
    inline static const engine::Vector2 kReadyCard{0, -185};

    const engine::Prefab* cardPrefab = nullptr;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::RectTransform> grid;  // the scroll view's content
    engine::Ref<engine::RectTransform> lockHeading;
    engine::Ref<engine::GameObject> infoNode, btnForge, btnSort, mask;
    engine::Ref<engine::Transform> tagButton;
    engine::Ref<engine::Text> txtSort;
    std::array<engine::Ref<ItemWeaponHome>, kSlots> itemEquips;
    std::array<engine::Ref<engine::Transform>, kSlots> weaponNodes;
    // Slots 4 and 5 show whether the star level has opened them.
    std::array<engine::Ref<engine::Image>, kSlots> nodeBgs;
    std::array<engine::Ref<engine::GameObject>, kSlots> nodeLocks;
    std::array<std::string, 2> slotSprites;  // open, closed
    engine::Ref<EquipLayer> host;
    engine::Ref<TagFrame> tagFrame;
    engine::AudioClipPtr equipSound;

    std::vector<engine::Ref<CardWeapon>> itemBag;    // owned and uncollected
    std::vector<engine::Ref<CardWeapon>> itemLocks;  // locked
    int sortType = 0;
    bool isInit = false;
    engine::Ref<CardWeapon> cardReady;
    float slotX = 0, tagX = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void RefreshCard(const WeaponMeta& data);
    void DoEquip(const WeaponMeta& data, bool isAnim, int loc);
    void DoUnequip(const WeaponMeta& data);
    void DoReadyEquip(const WeaponMeta& data);
    void CancelEquip();
    void Replace(const WeaponMeta& data);
    void RefreshContent();
    void RefreshCosts();
    void Resort();
    void Shuffle();
    void Show();
    void Hide();
    void OpenTagFrame();
    void OpenSmithLayer();
    ItemWeaponHome* GetItemWeapon(const WeaponMeta& data) const;
    // The grid card's object name: the weapon's id after the template's name.
    static std::string CardName(int cfgId);

private:
    void Build();
    CardWeapon* BagCard(int cfgId) const;
    void RefreshOrInit(CardWeapon& card, const WeaponMeta& data);
    void Flash(engine::Transform* at) const;
};
