/*
 * Fills a compact card from one roster record and opens that partner's detail frame on a tap.
 * Filling by duty and refreshing both end in the Init that takes a record, which redraws the
 * widgets for an owned or an unowned partner. The stored cfgId is the key afterwards: Refresh and
 * OpenInfo look the record up again with it, so neither relies on the copy in meta.
 */
#include "UI/CardPartner.h"

#include <algorithm>

#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "UI/PartnerLook.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"

namespace {

constexpr int kHotSaleDuty = 25;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// An index outside the list leaves the former picture in place.
void Picture(engine::Image* image, const std::vector<std::string>& sprites, int index) {
    if (image && index >= 0 && index < static_cast<int>(sprites.size())) image->set_sprite(sprites[static_cast<std::size_t>(index)]);
}

}  // namespace

void CardPartner::Awake() {
    engine::Ref<CardPartner> self(this);
    if (btn) btn->onClick.AddListener([self] {
        if (self) self->OpenInfo();
    });
}

// Without a manager or a record for the duty, the card keeps what it last showed.
void CardPartner::Init(int duty) {
    PartnerManager* partners = PartnerManager::Instance();
    if (const PartnerMeta* record = partners ? partners->GetPartnerByDuty(duty) : nullptr) Init(*record);
}

void CardPartner::Init(const PartnerMeta& data) {
    meta = data;
    cfgId = data.cfgId;
    quality = data.quality;
    level = data.level;
    Picture(portrait.get(), portraits, cfgId);
    Picture(cardIcon.get(), cardSprites, quality);
    Picture(stripFill.get(), stripSprites, quality);
    const bool owned = level > 0;
    if (portraitGray) portraitGray->set_factor(owned ? 0.f : 1.f);
    if (portraitBg) portraitBg->color = owned ? PartnerLook::PortraitColor(quality) : PartnerLook::Hex("#9C9C9C");
    if (owned) {
        engine::LocalizedText::Compose(txtLevel.get(), [level = level] { return engine::Localization::Instance().Get("Lv") + std::to_string(level); });
    } else {
        engine::LocalizedText::Write(txtLevel.get(), "");
    }
    // An unowned partner counts toward a single card, so with none collected the strip reads 0/1.
    cardRequire = owned ? PartnerManager::GetCostCard(data) : 1;
    Show(notCollected, !owned);
    Show(btnShop, !owned);
    Show(btnUp, owned);
    // Duties up to kLastRateDuty show their multiplier; later ones show a name instead, and
    // kHotSaleDuty a bonus in seconds. Neither appears until the partner is owned.
    const bool machine = cfgId <= PartnerManager::kLastRateDuty;
    Show(rateNode, owned && machine);
    if (txtName) txtName->gameObject()->SetActive(owned && !machine);
    if (owned) {
        const std::string value = PartnerLook::ValueText(PartnerManager::GetRate(data));
        if (machine && txtRate) txtRate->set_text("×" + value);
        if (!machine) {
            engine::LocalizedText::Compose(txtName.get(), [id = cfgId, value] {
                return id == kHotSaleDuty ? engine::Localization::Instance().Get("HotSale") + " +" + value + "s" : PartnerLook::Name(id);
            });
        }
    }
    // The bar is capped but the text is not: 12 cards of 10 fill it and read 12/10. A requirement
    // of 0 gives a full bar and avoids the division.
    if (stripFill) stripFill->set_fillAmount(cardRequire > 0 ? std::min(static_cast<float>(data.card) / static_cast<float>(cardRequire), 1.f) : 1.f);
    if (txtCard) txtCard->set_text(std::to_string(data.card) + "/" + std::to_string(cardRequire));
}

void CardPartner::Refresh() { Init(cfgId); }

void CardPartner::OpenInfo() {
    PartnerManager* partners = PartnerManager::Instance();
    const PartnerMeta* record = partners ? partners->GetPartnerByDuty(cfgId) : nullptr;
    if (LayerHomeManager* router = LayerHomeManager::Instance(); router && record) router->OpenPartnerFrame(*record);
}
