/*
 * Draws one partner cell from a copy of its PartnerMeta and derives the state that sorts it. Init
 * fills the shared fields, then runs RefreshDesc, UpdateCost and RefreshMark in that order, since
 * the later steps read the state and visibility set by the first. Before costs, the mark or the
 * detail frame use the copy, Sync renews it from the roster. InitUnable takes a shorter path for
 * partners that cannot be used here.
 */
#include "UI/ItemPartner.h"

#include <algorithm>

#include "Data/CfgReward.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "UI/PartnerLook.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"

using engine::BigDecimal;

namespace {

std::string Term(std::string_view term) { return engine::Localization::Instance().Get(term); }

// Only the first {0} is replaced, and a text without one comes back unchanged.
std::string Replace(std::string text, const std::string& value) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// An index outside the list leaves the current sprite in place.
void Picture(engine::Image* image, const std::vector<std::string>& sprites, int index) {
    if (image && index >= 0 && index < static_cast<int>(sprites.size())) image->set_sprite(sprites[static_cast<std::size_t>(index)]);
}

BigDecimal Copper() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->copper : BigDecimal();
}

}  // namespace

void ItemPartner::Awake() {
    engine::Ref<ItemPartner> self(this);
    if (btn) btn->onClick.AddListener([self] {
        if (self) self->OpenInfo();
    });
    // The obtain button opens the detail frame, where the partner is recruited.
    if (auto* obtain = btnUncollect ? btnUncollect->GetComponent<engine::Button>() : nullptr) {
        obtain->onClick.AddListener([self] {
            if (self) self->OpenInfo();
        });
    }
}

void ItemPartner::Sync() {
    // If the roster has no such partner, the cell keeps the copy it already holds. Only meta is
    // renewed: level and quality stay as InitInfo last set them, so a level change needs Init or
    // Refresh to show.
    PartnerManager* partners = PartnerManager::Instance();
    if (const PartnerMeta* live = partners ? partners->GetPartnerByDuty(cfgId) : nullptr) meta = *live;
}

void ItemPartner::InitInfo(const PartnerMeta& data) {
    meta = data;
    cfgId = data.cfgId;
    quality = data.quality;
    level = data.level;
    if (txtName) {
        txtName->set_text(PartnerLook::Name(cfgId));
        txtName->color = PartnerLook::NameColor(level, quality);
    }
}

void ItemPartner::Init(const PartnerMeta& data) {
    InitInfo(data);
    Show(infoNode, true);
    Show(unableNode, false);
    Picture(portrait.get(), portraits, cfgId - PartnerManager::kFirstMachinePartner);
    // Ids up to kLastRateDuty count as machine partners, which have a kind tag and the rate node;
    // the others use the duty node.
    const bool machine = cfgId <= PartnerManager::kLastRateDuty;
    if (tagKind) {
        tagKind->gameObject()->SetActive(machine);
        if (machine) Picture(tagKind.get(), kindSprites, PartnerLook::MachineKind(cfgId));
    }
    RefreshDesc();
    UpdateCost();
    // UpdateCost returns early while a requirement is shown, so the mark is refreshed here as
    // well.
    RefreshMark();
}

void ItemPartner::InitUnable(const PartnerMeta& data) {
    InitInfo(data);
    Show(markRed, false);
    Show(unableNode, true);
    Show(infoNode, false);
    state = kUnavailable;
    if (btn) btn->set_interactable(false);
}

void ItemPartner::Place(engine::Component* part, float y) {
    // Moves a part vertically and keeps its x, because the owned and unowned layouts differ only
    // in height and vertical position.
    if (!part) return;
    if (auto* rect = part->gameObject()->GetComponent<engine::RectTransform>()) {
        rect->set_anchoredPosition({rect->anchoredPosition().x, y});
    }
}

void ItemPartner::RefreshDesc() {
    const bool machine = cfgId <= PartnerManager::kLastRateDuty;
    if (level == 0) {
        // A partner at level 0 starts as locked and is raised to obtainable only if neither the
        // stage nor the machine requirement applies. The cell button is off in both cases;
        // btnUncollect opens the details instead.
        state = kLocked;
        if (btn) btn->set_interactable(false);
        Picture(bg.get(), bgSprites, 0);
        if (portraitGray) portraitGray->set_factor(1);
        if (txtLevel) txtLevel->set_text("");
        Show(rateNode, false);
        Show(dutyNode, false);
        bool obtainable = false;
        if (cfgId >= PartnerManager::kFirstTraveler) {
            if (txtRequire)
                txtRequire->set_text(Replace(Term("Unlock@Stage"), std::to_string(CfgReward::Instance().GetIdByGuest(cfgId - 26))));
        } else if (machine && !PartnerManager::MachineReady(cfgId)) {
            if (txtRequire) txtRequire->set_text(Replace(Term("RequireLock"), PartnerLook::MachineName(cfgId)));
        } else {
            state = kObtainable;
            obtainable = true;
        }
        Show(btnUncollect, obtainable);
        // The requirement text and the card strip exclude each other, and UpdateCost reads this
        // visibility to decide whether there is a cost to show.
        if (txtRequire) txtRequire->gameObject()->SetActive(!obtainable);
        if (strip) strip->gameObject()->SetActive(obtainable);
        Place(strip.get(), kNewStripY);
        if (bg) {
            if (auto* rect = bg->gameObject()->GetComponent<engine::RectTransform>()) rect->set_sizeDelta({kBgWidth, kNewBgHeight});
        }
        Place(bg.get(), kNewBgY);
        Place(portrait.get(), kNewPortraitY);
        return;
    }
    state = kOwned;
    if (btn) btn->set_interactable(true);
    // Picture 0 is the unowned background, so owned qualities start one further on.
    Picture(bg.get(), bgSprites, quality + 1);
    if (portraitGray) portraitGray->set_factor(0);
    if (txtLevel) txtLevel->set_text("<size=24>" + Term("Lv") + "</size>" + std::to_string(level));
    if (strip) strip->gameObject()->SetActive(true);
    Place(strip.get(), kOwnedStripY);
    if (txtRequire) txtRequire->gameObject()->SetActive(false);
    Show(btnUncollect, false);
    if (bg) {
        if (auto* rect = bg->gameObject()->GetComponent<engine::RectTransform>()) rect->set_sizeDelta({kBgWidth, kOwnedBgHeight});
    }
    Place(bg.get(), kOwnedBgY);
    Place(portrait.get(), kOwnedPortraitY);
    // The boost text is built once and goes to whichever of the two nodes is shown.
    const std::string value = PartnerLook::CellValue(cfgId, PartnerManager::GetRate(level, cfgId));
    Show(rateNode, machine);
    Show(dutyNode, !machine);
    if (machine && txtRate) txtRate->set_text(value);
    if (!machine) {
        if (txtDesc) txtDesc->set_text(Term(PartnerLook::TermsOf(cfgId).cellDesc));
        if (txtValue) txtValue->set_text(value);
    }
}

void ItemPartner::UpdateCost() {
    if (txtRequire && txtRequire->gameObject()->activeSelf()) return;
    Sync();
    const int cost = PartnerManager::GetCostCard(meta);
    if (txtCard) txtCard->set_text(std::to_string(meta.card) + "/" + std::to_string(cost));
    // 7 cards of 20 fill 0.35 of the strip. Once the cards reach the cost the fill is 1, which
    // also avoids dividing by a cost of 0.
    if (stripFill) stripFill->set_fillAmount(meta.card < cost ? static_cast<float>(meta.card) / static_cast<float>(cost) : 1.f);
    RefreshMark();
}

void ItemPartner::RefreshMark() {
    // The mark goes off first so that the early return for an unavailable partner leaves it
    // hidden.
    Show(markRed, false);
    if (state == kUnavailable) return;
    Sync();
    // The mark has two independent causes: an award whose timer has run out on an owned partner,
    // or an upgrade with enough cards and copper. The upgrade also needs a level below kMaxLevel
    // and, once owned, a positive rate.
    const bool claimable = PartnerManager::IsClaimPartner(cfgId) && level >= 1 && meta.awardTime <= 0;
    const bool affordable = meta.card >= PartnerManager::GetCostCard(meta) &&
                            Copper() >= BigDecimal(PartnerManager::GetCostCopper(meta)) &&
                            level <= PartnerManager::kMaxLevel - 1 &&
                            (level == 0 || PartnerManager::GetRate(level, cfgId).sign() > 0);
    Show(markRed, claimable || affordable);
}

bool ItemPartner::MarkShown() const { return markRed && markRed->activeSelf(); }

void ItemPartner::OpenInfo() {
    // The frame is given the copy, so it is renewed first to carry the current cards and timers.
    Sync();
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenPartnerFrame(meta);
}
