/*
 * Keeps a card for each configured weapon and the six slot cells in step with WeaponManager, which
 * holds what is equipped. Build sorts the cards into itemBag and itemLocks once; later changes go
 * through RefreshContent, which re-sorts the bag, hides the cards of equipped weapons and packs
 * the rest. WeaponManager must therefore be updated before RefreshContent runs. A replacement
 * starts in DoReadyEquip, which parks the lifted card in cardReady, and ends in Replace or
 * CancelEquip. Show and Hide slide the slots around the rest positions that Awake records.
 */
#include "UI/WeaponPanel.h"

#include <algorithm>
#include <cmath>

#include "Data/CfgWeapon.h"
#include "Managers/AudioManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/WeaponManager.h"
#include "UI/CardWeapon.h"
#include "UI/EquipLayer.h"
#include "UI/ItemWeaponHome.h"
#include "UI/TagFrame.h"
#include "UI/UIHomeManager.h"
#include "UI/WeaponSort.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

namespace {

constexpr int kFifthSlot = 4, kSixthSlot = 5;
constexpr int kOpenSprite = 0, kClosedSprite = 1;
constexpr float kPopScale = 1.1f;
constexpr float kPopGrowSeconds = 0.2f, kPopSettleSeconds = 0.1f;

// Rounds up to whole rows: 5 cards give (5 + 3) / 4 = 2, and 0 cards give 0.
int Rows(int cards) { return (cards + WeaponGrid::kColumns - 1) / WeaponGrid::kColumns; }

int StarLevel() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->level : 1;
}

int Power() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->GetPower() : 0;
}

WeaponCardKey KeyOf(const CardWeapon& card) {
    return {card.stage, card.cfgId, card.quality, card.meta.level, card.tagg, card.element};
}

void SetX(engine::Transform* t, float x) {
    engine::Vector3 p = t->localPosition();
    p.x = x;
    t->set_localPosition(p);
}

void Place(CardWeapon& card, engine::Vector2 at) {
    if (auto* rect = card.GetComponent<engine::RectTransform>()) rect->set_anchoredPosition(at);
}

void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

}  // namespace

// Fills left to right, and y falls with each row. Card 5 is column 1 of row 1: x = 255 - 382 =
// -127, y = -346 - 178 = -524.
engine::Vector2 WeaponGrid::Card(int b) {
    return {static_cast<float>(b % kColumns) * kColumnStep + kFirstX, -static_cast<float>(b / kColumns) * kRowStep + kFirstY};
}

// Five shown cards take two rows, so the heading sits at 20 - (692 + 150) = -822.
float WeaponGrid::HeadingY(int shown) { return kHeadingRise - (static_cast<float>(Rows(shown)) * kRowStep + kHeadingGap); }

// Locked cards start a fresh row below the heading, however full the last shown row is. After five
// shown cards the first one lands at x = -382, y = -398 - 692 = -1090.
engine::Vector2 WeaponGrid::Locked(int k, int shown) {
    return {static_cast<float>(k % kColumns) * kColumnStep + kFirstX,
            kLockedFirstY - static_cast<float>(Rows(shown)) * kRowStep - static_cast<float>(k / kColumns) * kRowStep};
}

// The heading gap is counted even with nothing locked: 5 shown and 0 locked give 692 + 150 = 842.
// Three locked cards add a row and the tail, 346 + 183, for 1371.
float WeaponGrid::Depth(int shown, int locked) {
    float depth = static_cast<float>(Rows(shown)) * kRowStep + kHeadingGap;
    if (locked > 0) depth += static_cast<float>(Rows(locked)) * kRowStep + kLockedTail;
    return depth;
}

std::string WeaponPanel::CardName(int cfgId) { return "CardWeapon(" + std::to_string(cfgId) + ")"; }

// The rest positions have to be read before Show or Hide moves anything. Slot 0 is enough for the
// slots, since even ones rest at slotX and odd ones at its mirror, -slotX.
void WeaponPanel::Awake() {
    if (weaponNodes[0]) slotX = weaponNodes[0]->localPosition().x;
    if (tagButton) tagX = tagButton->localPosition().x;
}

void WeaponPanel::OnEnable() {
    // Build leaves isInit false when the prefab, the grid or WeaponManager is absent, so the next
    // enable tries again.
    if (!isInit) Build();
    const int starLevel = StarLevel();
    for (int slot : {kFifthSlot, kSixthSlot}) {
        const bool open = WeaponManager::IsSlotOpen(slot, starLevel);
        if (nodeBgs[slot]) nodeBgs[slot]->set_sprite(slotSprites[open ? kOpenSprite : kClosedSprite]);
        if (nodeLocks[slot]) nodeLocks[slot]->SetActive(!open);
    }
    // A replacement left pending is dropped, so the tab comes back with its grid and buttons
    // showing and the lifted card in the grid again.
    if (cardReady) CancelEquip();
    RefreshCosts();
}

void WeaponPanel::OnDestroy() {
    itemBag.clear();
    itemLocks.clear();
}

void WeaponPanel::Build() {
    WeaponManager* weapons = WeaponManager::Instance();
    if (!cardPrefab || !grid || !weapons) return;
    const int starLevel = StarLevel();
    for (int id = 1; id <= kWeapons; ++id) {
        const WeaponData* row = CfgWeapon::Instance().GetData(id);
        // An id without a row gets no card, so the table may have gaps.
        if (!row) continue;
        engine::GameObject* object = engine::Instantiate(*cardPrefab, grid->gameObject());
        auto* card = object ? object->GetComponent<CardWeapon>() : nullptr;
        if (!card) continue;
        object->set_name(CardName(id));
        // Ownership is tested first, so an owned weapon goes in the bag even below its star level.
        // For a row that opens at 5, an unowned weapon is locked at star level 4 and uncollected
        // at 5.
        if (const WeaponMeta* owned = weapons->GetWeaponMeta(id)) {
            card->Init(*owned, CardWeapon::kOnTab);
            itemBag.emplace_back(card);
        } else if (starLevel < row->open) {
            card->InitLock(id);
            itemLocks.emplace_back(card);
        } else {
            card->InitUncollect(id);
            itemBag.emplace_back(card);
        }
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        ItemWeaponHome* cell = itemEquips[static_cast<std::size_t>(slot)].get();
        if (!cell) continue;
        const WeaponMeta* equipped = weapons->GetEquiped(slot);
        // From here on, an active cell is what marks a slot as filled; the lookups, refreshes and
        // shakes all test activeSelf.
        cell->gameObject()->SetActive(equipped != nullptr);
        if (equipped) cell->Init(*equipped);
    }
    // Cards were added in id order and the sort is stable, so weapons that open at the same level
    // stay in id order.
    std::stable_sort(itemLocks.begin(), itemLocks.end(), [](const auto& a, const auto& b) {
        return a->openRequire < b->openRequire;
    });
    RefreshContent();
    isInit = true;
}

// Also finds the cards of equipped weapons, which stay in the bag while hidden. Locked weapons
// give null.
CardWeapon* WeaponPanel::BagCard(int cfgId) const {
    for (const auto& card : itemBag) {
        if (card && card->cfgId == cfgId) return card.get();
    }
    return nullptr;
}

ItemWeaponHome* WeaponPanel::GetItemWeapon(const WeaponMeta& data) const {
    for (const auto& cell : itemEquips) {
        // A cell emptied by DoUnequip is only hidden and its cfgId is not reset here, so the id
        // alone could match a weapon already taken off.
        if (cell && cell->gameObject()->activeSelf() && cell->cfgId == data.cfgId) return cell.get();
    }
    return nullptr;
}

// A card still showing the uncollected face needs a full Init once its weapon is owned; an owned
// card only needs redrawing.
void WeaponPanel::RefreshOrInit(CardWeapon& card, const WeaponMeta& data) {
    if (card.stage != CardWeapon::kOwned) card.Init(data, CardWeapon::kOnTab);
    else card.RefreshInfo();
}

void WeaponPanel::RefreshCard(const WeaponMeta& data) {
    // An equipped weapon is redrawn in its cell alone. Its hidden bag card catches up in DoUnequip
    // or RefreshCosts.
    if (ItemWeaponHome* cell = GetItemWeapon(data)) {
        cell->RefreshInfo();
    } else if (CardWeapon* card = BagCard(data.cfgId)) {
        RefreshOrInit(*card, data);
    }
    // A new level or stage can change the card's place in the order.
    RefreshContent();
}

// Uncollected and locked cards are left alone; the hidden bag card of an equipped weapon is
// redrawn along with its cell.
void WeaponPanel::RefreshCosts() {
    for (const auto& card : itemBag) {
        if (card && card->stage == CardWeapon::kOwned) card->RefreshInfo();
    }
    for (const auto& cell : itemEquips) {
        if (cell && cell->gameObject()->activeSelf()) cell->RefreshInfo();
    }
}

void WeaponPanel::RefreshContent() {
    std::stable_sort(itemBag.begin(), itemBag.end(), [order = sortType](const auto& a, const auto& b) {
        return WeaponSort::Less(order, KeyOf(*a), KeyOf(*b));
    });
    engine::LocalizedText::Term(txtSort.get(), std::string(WeaponSort::Term(sortType)));
    const WeaponManager* weapons = WeaponManager::Instance();
    // Counts only the cards placed, so equipped weapons and the lifted card leave no holes. The
    // final count also sets where the heading and locked cards go.
    int shown = 0;
    for (const auto& card : itemBag) {
        // The lifted card of a replacement keeps its place outside the grid.
        if (!card || card == cardReady) continue;
        const bool equipped = weapons && weapons->IsWeaponEquiped(card->cfgId);
        card->gameObject()->SetActive(!equipped);
        if (!equipped) Place(*card, WeaponGrid::Card(shown++));
    }
    const int locked = static_cast<int>(itemLocks.size());
    if (lockHeading) {
        lockHeading->gameObject()->SetActive(locked > 0);
        lockHeading->set_anchoredPosition({lockHeading->anchoredPosition().x, WeaponGrid::HeadingY(shown)});
    }
    for (int k = 0; k < locked; ++k) {
        if (CardWeapon* card = itemLocks[static_cast<std::size_t>(k)].get()) Place(*card, WeaponGrid::Locked(k, shown));
    }
    if (!grid) return;
    float viewport = 0;
    if (const engine::Transform* parent = grid->transform()->parent()) {
        if (const auto* view = parent->gameObject()->GetComponent<engine::RectTransform>()) viewport = view->rect().height;
    }
    // The content is never shorter than the viewport: a depth of 842 in a viewport 1200 high gives
    // 1200. Without a parent rect the cards' depth decides.
    grid->set_sizeDelta({grid->sizeDelta().x, std::max(WeaponGrid::Depth(shown, locked), viewport)});
}

// An out-of-range slot is ignored. With `isAnim` false the cell is drawn, but this weapon is not
// recorded in WeaponManager here and the grid is not laid out for it.
void WeaponPanel::DoEquip(const WeaponMeta& data, bool isAnim, int loc) {
    if (loc < 0 || loc >= kSlots) return;
    WeaponManager* weapons = WeaponManager::Instance();
    // Read before the old weapon comes off, so the tip shows the net change of a swap: from 1000
    // to 1080 it shows 80.
    const int before = Power();
    if (const WeaponMeta* held = weapons ? weapons->GetEquiped(loc) : nullptr) DoUnequip(*held);
    ItemWeaponHome* cell = itemEquips[static_cast<std::size_t>(loc)].get();
    if (cell) {
        // These steps must follow DoUnequip, which hides the cell and scales it to zero when the
        // slot was filled.
        cell->gameObject()->SetActive(true);
        cell->transform()->set_localScale(engine::Vector3::one());
        cell->Init(data);
    }
    if (isAnim && weapons) {
        // Has to come before RefreshContent, which asks WeaponManager whether to hide this
        // weapon's card, and before the second Power reading.
        weapons->Equip(loc, data.cfgId);
        if (cell) {
            engine::Transform* t = cell->transform();
            engine::Ref<WeaponPanel> self(this);
            // The cell grows to 1.2 in 0.2 seconds, the flash fires at that peak, and the cell
            // settles back to 1 in 0.1 seconds.
            engine::DOTween::Sequence()
                .Append(engine::DOScale(t, kEquipGrow, kEquipGrowSeconds))
                .AppendCallback([self, t] {
                    if (self) self->Flash(t);
                })
                .Append(engine::DOScale(t, 1.f, kEquipSettleSeconds))
                .SetTarget(t);
        }
        RefreshContent();
        if (UIHomeManager* hud = UIHomeManager::Instance()) hud->ShowPowerTip(Power() - before);
    }
    if (FabManager* fab = FabManager::Instance()) fab->isWeaponChanged = true;
    if (host) host->RefreshAttr();
    if (weapons) weapons->CheckWeaponRedMark();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(equipSound);
}

void WeaponPanel::Flash(engine::Transform* at) const {
    engine::GameObject* flash = host ? host->vfxWeapon.get() : nullptr;
    if (!flash) return;
    flash->transform()->set_position(at->position());
    // Switching it off first makes the object enable afresh even if it is still on from an earlier
    // flash.
    flash->SetActive(false);
    flash->SetActive(true);
}

void WeaponPanel::DoUnequip(const WeaponMeta& data) {
    WeaponManager* weapons = WeaponManager::Instance();
    for (int slot = 0; slot < kSlots; ++slot) {
        ItemWeaponHome* cell = itemEquips[static_cast<std::size_t>(slot)].get();
        if (!cell || !cell->gameObject()->activeSelf() || cell->cfgId != data.cfgId) continue;
        // Weapon ids start at 1, so 0 stands for an empty slot. The slot must be cleared before
        // RefreshContent below, or the weapon's card would stay hidden.
        if (weapons) weapons->Equip(slot, 0);
        cell->StopShake();
        cell->transform()->set_localScale(engine::Vector3::zero());
        cell->gameObject()->SetActive(false);
    }
    if (CardWeapon* card = BagCard(data.cfgId)) {
        // The card may have gone stale while its weapon was in a slot, so it is brought up to date
        // before it shows.
        RefreshOrInit(*card, data);
        engine::Transform* t = card->transform();
        // RefreshContent below activates the card at scale zero; the sequence then pops it to 1.1
        // and back to 1.
        t->set_localScale(engine::Vector3::zero());
        engine::DOTween::Sequence()
            .Append(engine::DOScale(t, kPopScale, kPopGrowSeconds))
            .Append(engine::DOScale(t, 1.f, kPopSettleSeconds))
            .SetTarget(t);
    }
    RefreshContent();
    if (host) host->RefreshAttr();
}

void WeaponPanel::DoReadyEquip(const WeaponMeta& data) {
    CardWeapon* card = BagCard(data.cfgId);
    if (!card || card->stage != CardWeapon::kOwned || !scroll) return;
    cardReady = card;
    // The grid is switched off below and would take its children with it, so the card moves to the
    // scroll view first. Its position is set after the move because an anchored position is
    // relative to the parent.
    card->transform()->SetParent(scroll->transform(), false);
    Place(*card, kReadyCard);
    if (grid) grid->gameObject()->SetActive(false);
    if (mask) mask->SetActive(true);
    if (btnSort) btnSort->SetActive(false);
    if (btnForge) btnForge->SetActive(false);
    for (const auto& cell : itemEquips) {
        if (cell && cell->gameObject()->activeSelf()) cell->DoShake();
    }
}

void WeaponPanel::CancelEquip() {
    if (grid) grid->gameObject()->SetActive(true);
    if (btnSort) btnSort->SetActive(true);
    if (btnForge) btnForge->SetActive(true);
    if (mask) mask->SetActive(false);
    // The card rejoins the grid while cardReady still points at it. Then cardReady is cleared
    // before RefreshContent, which would otherwise skip the card and leave it at its lifted
    // position.
    if (cardReady && grid) cardReady->transform()->SetParent(grid->transform(), false);
    cardReady = nullptr;
    RefreshContent();
    for (const auto& cell : itemEquips) {
        if (cell && cell->gameObject()->activeSelf()) cell->StopShake();
    }
}

// `data` is the equipped weapon to give up; the lifted card's weapon takes its slot. If `data` is
// in no slot, the replacement just ends with nothing equipped.
void WeaponPanel::Replace(const WeaponMeta& data) {
    if (!cardReady) return;
    // Copied before CancelEquip, which clears cardReady.
    const WeaponMeta ready = cardReady->meta;
    const WeaponManager* weapons = WeaponManager::Instance();
    CancelEquip();
    if (!weapons) return;
    for (int slot = 0; slot < kSlots; ++slot) {
        const WeaponMeta* held = weapons->GetEquiped(slot);
        if (held && held->cfgId == data.cfgId) return DoEquip(ready, true, slot);
    }
}

void WeaponPanel::Resort() {
    // The orders wrap round: after 3 comes (3 + 1) % 4 = 0.
    sortType = (sortType + 1) % WeaponSort::kOrders;
    RefreshContent();
    Shuffle();
    Click();
}

void WeaponPanel::Shuffle() {
    if (!grid || !scroll) return;
    grid->set_anchoredPosition({grid->anchoredPosition().x, kShuffleDrop});
    scroll->inertia = false;
    engine::DOAnchorPosY(grid.get(), 0, kShuffleSeconds).SetTarget(grid.get());
    // The delayed call holds its own reference to the scroll view, so it does not reach through
    // the panel.
    engine::Ref<engine::ScrollRect> view = scroll;
    engine::DOTween::DelayedCall(kInertiaDelay, [view] {
        if (view) view->inertia = true;
    }).SetTarget(this);
}

void WeaponPanel::Show() {
    if (infoNode) infoNode->SetActive(true);
    if (btnForge) btnForge->SetActive(true);
    if (scroll) scroll->gameObject()->SetActive(true);
    if (grid) grid->set_anchoredPosition({grid->anchoredPosition().x, kShuffleDrop});
    for (int slot = 0; slot < kSlots; ++slot) {
        engine::Transform* node = weaponNodes[static_cast<std::size_t>(slot)].get();
        if (!node) continue;
        const float rest = slot % 2 == 0 ? slotX : -slotX;
        // With slotX = -400, slot 0 slides from -650 to -400 and slot 1 from 650 to 400. Setting
        // the start here makes the slide the same wherever Hide left the nodes.
        SetX(node, slot % 2 == 0 ? slotX - kSlideFrom : kSlideFrom - slotX);
        engine::DOLocalMoveX(node, rest, kSlideInSeconds).SetTarget(node);
    }
    if (tagButton) {
        SetX(tagButton.get(), tagX - kTagShift);
        engine::DOLocalMoveX(tagButton.get(), tagX, kTagSeconds).SetTarget(tagButton.get());
    }
}

void WeaponPanel::Hide() {
    // CancelEquip turns the grid and the forge button back on, so it has to run before the button
    // is hidden below.
    if (cardReady) CancelEquip();
    if (infoNode) infoNode->SetActive(false);
    if (btnForge) btnForge->SetActive(false);
    if (scroll) scroll->gameObject()->SetActive(false);
    for (int slot = 0; slot < kSlots; ++slot) {
        engine::Transform* node = weaponNodes[static_cast<std::size_t>(slot)].get();
        if (!node) continue;
        // Slots leave on their own side: with slotX = -400, even ones go to -750 and odd ones to
        // 750. The nodes stay active, only moved aside.
        const float away = slot % 2 == 0 ? slotX - kSlideAway : kSlideAway - slotX;
        engine::DOLocalMoveX(node, away, kSlideOutSeconds).SetTarget(node);
    }
    if (tagButton) engine::DOLocalMoveX(tagButton.get(), tagX - kTagShift, kTagSeconds).SetTarget(tagButton.get());
}

void WeaponPanel::OpenTagFrame() {
    if (tagFrame) tagFrame->gameObject()->SetActive(true);
    Click();
}

void WeaponPanel::OpenSmithLayer() {
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenSmithLayer();
    Click();
}
