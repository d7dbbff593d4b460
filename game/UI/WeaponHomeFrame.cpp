/*
 * Shows one weapon, known by its cfgId, and lets the player level it up or equip it. Init stores
 * the id and fills what is fixed for that weapon, then has RefreshInfo fill what depends on the
 * level; a level-up runs RefreshInfo alone. The weapon's live data is looked up through Meta when
 * needed. Over the forge the frame serves for viewing: its action buttons are hidden and the panel
 * takes another height. Changes go through WeaponManager or the equip screen's panel, which is
 * also told to redraw.
 */
#include "UI/WeaponHomeFrame.h"

#include <algorithm>

#include "Data/CfgWeapon.h"
#include "Data/CfgWeaponLevel.h"
#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/WeaponManager.h"
#include "Tools/Colour.h"
#include "Tools/Number.h"
#include "UI/CardWeapon.h"
#include "UI/EquipLayer.h"
#include "UI/UIHomeManager.h"
#include "UI/WeaponLook.h"
#include "UI/WeaponPanel.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/tween/DOTween.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->set_text(std::move(value));
}

void SetSprite(const engine::Ref<engine::Image>& image, const std::vector<std::string>& sprites, int index) {
    if (image) image->set_sprite(WeaponLook::Pick(sprites, index));
}

// Null when the router, the equip screen or its panel is missing, so callers have to test the
// result.
WeaponPanel* TabPanel() {
    const LayerHomeManager* router = LayerHomeManager::Instance();
    const EquipLayer* screen = router ? router->equipLayer.get() : nullptr;
    return screen ? screen->weaponPanel.get() : nullptr;
}

int Power() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->GetPower() : 0;
}

}  // namespace

// Lines count from 1 and the thresholds from 0. A line lights at its threshold level, not one
// above it, and a line number out of range is unlit.
bool WeaponHomeFrame::LineLit(int line, int level) {
    return line >= 1 && line <= kLines && level >= kThresholds[static_cast<std::size_t>(line - 1)];
}

bool WeaponHomeFrame::StarShown(int star, int level) { return LineLit(star + 1, level); }

// Growth starts with the second level: atk 100 and growth 12 give 100 at level 1 and 100 + 12 * 4
// = 148 at level 5.
int WeaponHomeFrame::Attack(const WeaponData& row, int level) { return row.atk + row.growth * (level - 1); }

void WeaponHomeFrame::Awake() {
    LayerBase::Awake();
    engine::Ref<WeaponHomeFrame> self(this);
    if (btn) btn->onClick.AddListener([self] {
        if (self) self->DoLevelUp(false);
    });
    if (btnUse) btnUse->onClick.AddListener([self] {
        if (self) self->DoEquip();
    });
}

WeaponMeta* WeaponHomeFrame::Meta() const {
    WeaponManager* weapons = WeaponManager::Instance();
    return weapons ? weapons->GetWeaponMeta(cfgId) : nullptr;
}

bool WeaponHomeFrame::OverForge() const {
    const LayerHomeManager* router = LayerHomeManager::Instance();
    return router && router->smithLayer && router->smithLayer->IsOpen();
}

void WeaponHomeFrame::OnOpen() {
    // Switched off so that the effect waits for a level-up instead of showing as the frame opens.
    if (vfxLevel) vfxLevel->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer();
}

void WeaponHomeFrame::OnClose() {
    shortageList.clear();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void WeaponHomeFrame::Init(const WeaponMeta& weapon) {
    // Stored first, because RefreshInfo and the button checks below find the weapon by it.
    cfgId = weapon.cfgId;
    const WeaponData* row = CfgWeapon::Instance().GetData(cfgId);
    if (!row) return;
    SetSprite(bg, bgSprites, row->quality);
    // The id is captured by value, so composing the text again later does not depend on this
    // frame.
    engine::LocalizedText::Compose(txtName.get(), [id = cfgId] { return CfgWeapon::Instance().GetName(id); });
    if (card) card->InitInfo(weapon);
    // Tags count from 1, so the sprite index is one less while the text key uses the tag as it is.
    SetSprite(imgTag, tagSprites, row->tag - 1);
    engine::LocalizedText::Term(txtTag.get(), "WeaponType" + std::to_string(row->tag));
    SetSprite(imgElement, elementSprites, row->type);
    // Types count from 0, the other way round: type 0 takes sprite 0 and the key Element1.
    engine::LocalizedText::Term(txtElement.get(), "Element" + std::to_string(row->type + 1));
    SetSprite(imgCardIcon, cardIconSprites, row->quality);
    for (int line = 1; line <= kLines; ++line) {
        engine::LocalizedText::Compose(txtTexts[static_cast<std::size_t>(line - 1)].get(),
                                       [id = cfgId, line] { return CfgWeapon::Instance().GetDesc(id, line); });
    }
    RefreshInfo();

    const bool overForge = OverForge();
    const WeaponPanel* tab = TabPanel();
    const WeaponManager* weapons = WeaponManager::Instance();
    if (btnUse) {
        // While the panel's cardReady is set, the use button stays hidden, as it does for a weapon
        // already equipped.
        const bool replacing = tab && tab->cardReady;
        btnUse->gameObject()->SetActive(!overForge && !replacing && weapons && !weapons->IsWeaponEquiped(cfgId));
    }
    if (btnMax) btnMax->SetActive(!overForge);
    // The width is kept and the height alone changes. It is set both ways, since the same frame
    // may open at home after the forge.
    if (auto* box = panel ? panel->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
        box->set_sizeDelta({box->sizeDelta().x, overForge ? kForgeHeight : kHomeHeight});
}

void WeaponHomeFrame::RefreshInfo() {
    const WeaponMeta* meta = Meta();
    const WeaponData* row = CfgWeapon::Instance().GetData(cfgId);
    if (!meta || !row) return;
    SetText(txtAtk, std::to_string(Attack(*row, meta->level)));
    if (card) card->RefreshInfo();
    // Null means there is no next level: the button hides and the cost texts are left as they
    // were.
    const WeaponLevelData* step = WeaponManager::NextStep(*meta);
    if (btn) btn->gameObject()->SetActive(step != nullptr && !OverForge());
    if (step) {
        SetText(txtCard, std::to_string(step->card));
        SetText(txtCopper, Number::Numdispose(engine::BigDecimal(step->copper)));
        // Cards alone decide whether the button works. Too little copper leaves it usable, because
        // the click then offers the shortage popup.
        const bool enough = meta->card >= step->card;
        btn->set_interactable(enough);
        if (btnGray) btnGray->set_factor(enough ? 0 : 1);
        if (txtCard) txtCard->color = enough ? engine::Color::white() : Colour::HexToColor(kShortColor);
        if (cardShadow) cardShadow->effectColor.a = enough ? kEnoughShadow : kShortShadow;
    }
    // Quality 1 takes the first colour, and a quality outside the table takes the nearest end
    // instead of reading past it.
    const engine::Color lit = Colour::HexToColor(
        kQualityColors[static_cast<std::size_t>(std::clamp(row->quality - 1, 0, static_cast<int>(kQualityColors.size()) - 1))]);
    for (int line = 1; line <= kLines; ++line) {
        if (engine::Text* text = txtTexts[static_cast<std::size_t>(line - 1)].get())
            text->color = LineLit(line, meta->level) ? lit : Colour::HexToColor(kLockedColor);
    }
    for (int star = 1; star <= kStars; ++star) {
        if (stars[static_cast<std::size_t>(star - 1)]) stars[static_cast<std::size_t>(star - 1)]->SetActive(StarShown(star, meta->level));
    }
}

// With isFill false, a lack of copper opens the shortage popup and stops there; true means the
// shortfall has been paid and the level-up goes on.
void WeaponHomeFrame::DoLevelUp(bool isFill) {
    WeaponMeta* meta = Meta();
    HomeManager* home = HomeManager::Instance();
    WeaponManager* weapons = WeaponManager::Instance();
    const WeaponLevelData* step = meta ? WeaponManager::NextStep(*meta) : nullptr;
    if (!step || !home || !weapons) return;
    const engine::BigDecimal price(step->copper);
    if (home->copper < price) {
        if (!isFill) {
            PropMeta missing;
            missing.type = PropType::Copper;
            // With a price of 500 and 320 copper in hand, the popup is asked for 180.
            missing.count = price - home->copper;
            shortageList = {missing};
            if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenShortageLayer(shortageList);
            return;
        }
        // Copper is raised to exactly the price, 320 to 500 in that example, before LevelUp runs.
        home->copper = price;  // the popup paid the shortfall
    }
    // Must be read before LevelUp, since the tip at the end shows the difference.
    const int before = Power();
    // If the level-up is refused, no text, effect or sound changes.
    if (!weapons->LevelUp(cfgId)) return;
    RefreshInfo();
    WeaponPanel* panel = TabPanel();
    if (panel && panel->isInit) panel->RefreshCard(*Meta());
    const LayerHomeManager* router = LayerHomeManager::Instance();
    if (router && router->equipLayer) router->equipLayer->RefreshAttr();
    if (vfxLevel) {
        // Off and on again, so an effect still active from the last level-up starts afresh.
        vfxLevel->SetActive(false);
        vfxLevel->SetActive(true);
    }
    if (txtAtk) {
        engine::Transform* t = txtAtk->transform();
        // The attack text swells and then returns to scale 1, the second step waiting for the
        // first.
        engine::DOTween::Sequence()
            .Append(engine::DOScale(t, kPopScale, kPopSeconds))
            .Append(engine::DOScale(t, 1.f, kPopSeconds))
            .SetTarget(t);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUp();
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->ShowPowerTip(Power() - before);
}

void WeaponHomeFrame::DoEquip() {
    const WeaponMeta* meta = Meta();
    WeaponManager* weapons = WeaponManager::Instance();
    const HomeManager* home = HomeManager::Instance();
    if (!meta || !weapons) return;
    // Without a home manager the slots are judged as for level 1. A negative result means no open
    // slot is empty.
    const int slot = weapons->FirstOpenEmptySlot(home ? home->level : 1);
    WeaponPanel* panel = TabPanel();
    if (slot >= 0) {
        // An initialised panel does the equipping itself; otherwise the weapon goes straight to
        // the manager.
        if (panel && panel->isInit) panel->DoEquip(*meta, true, slot);
        else weapons->Equip(slot, meta->cfgId);
    } else if (panel) {
        // With no empty slot nothing is equipped here; the panel is handed the weapon to make
        // ready.
        panel->DoReadyEquip(*meta);
    }
    // The frame closes even when the weapon was merely made ready.
    Close();
}
