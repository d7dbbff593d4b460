/*
 * Shows one item in one of three ways: an icon, an embedded gear cell, or the partner card group.
 * Init stores the item, resets the cell to the plain icon look, and lets Draw switch to the look
 * that ItemPropLook::IconOf chose. The count text is written last. Greying and fading act on the
 * background and icon, and fading on the count as well.
 */
#include "UI/ItemProp.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/GrayEffect.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// A missing parent or child gives null, so callers can chain lookups through the partner card.
template <class T>
T* ChildComponent(const engine::GameObject* parent, int index) {
    engine::GameObject* child = parent ? parent->GetChild(index) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void ItemProp::Init(const PropMeta& data) {
    type = data.type;
    cfgId = data.cfgId;
    quality = data.quality;
    // The count and quality must be stored before Draw, since the gear and partner looks read them
    // from the members.
    count = data.count;
    // The special looks are hidden and the background restored first, because the cell may have
    // shown another item before.
    Show(cloth, false);
    Show(engine, false);
    Show(partnerNode, false);
    Show(bg, true);
    Draw(ItemPropLook::IconOf(data));
    UpdateCount(count);
}

void ItemProp::UpdateCount(const BigDecimal& num) {
    // This writes the plain count only; the partner card's own text is set in DrawPartner.
    if (txtCount) txtCount->set_text(ItemPropLook::CountText(num));
}

void ItemProp::DoGray() { SetGray(1); }

void ItemProp::DoBright() { SetGray(0); }

void ItemProp::Fade(float endValue, float duration) {
    // The member named engine does not get in the way here: a name before :: is looked up only
    // among namespaces, types and templates whose specializations are types.
    engine::DOFade(bg.get(), endValue, duration);
    engine::DOFade(icon.get(), endValue, duration);
    engine::DOFade(txtCount.get(), endValue, duration);
}

void ItemProp::Draw(const ItemPropIcon& look) {
    switch (look.picture) {
        case ItemPropPicture::ClothPreview:
        case ItemPropPicture::EnginePreview: {
            ItemPropGear* gear = look.picture == ItemPropPicture::ClothPreview ? cloth.get() : engine.get();
            // Without the gear cell nothing is drawn in its place.
            if (!gear) return;
            Show(gear, true);
            gear->Init(look.index, quality);
            return;
        }
        case ItemPropPicture::Partner: DrawPartner(look.index); return;
        // Looks that have no list of their own leave the icon unchanged.
        default:
            if (const PictureList* list = IconListOf(look.picture)) ItemPropLook::ShowPicture(icon, *list, look.index);
    }
}

const PictureList* ItemProp::IconListOf(ItemPropPicture picture) const {
    switch (picture) {
        case ItemPropPicture::Currency: return &spriteIcon;
        case ItemPropPicture::ClothCard: return &spriteEquipCard;
        case ItemPropPicture::EngineCard: return &spriteEngineCard;
        case ItemPropPicture::ClothToken: return &spriteEquipToken;
        case ItemPropPicture::EngineToken: return &spriteEngineToken;
        // Gear icons borrow the picture list of the embedded gear cell, so they need that cell
        // even though it stays hidden.
        case ItemPropPicture::ClothIcon: return cloth ? &cloth->spriteIcon : nullptr;
        case ItemPropPicture::EngineIcon: return engine ? &engine->spriteIcon : nullptr;
        default: return nullptr;
    }
}

void ItemProp::DrawPartner(int portrait) {
    // The partner card brings its own frame, so the ordinary background is hidden; Init turns it
    // on again for the next item.
    Show(bg, false);
    if (!partnerNode) return;
    Show(partnerNode, true);
    engine::GameObject* frame = partnerNode->GetChild(0);
    ItemPropLook::ShowPicture(frame ? frame->GetComponent<engine::Image>() : nullptr, spriteBg, quality);
    ItemPropLook::ShowPicture(ChildComponent<engine::Image>(frame, 0), spritePartner, portrait);
    if (auto* partnerCount = ChildComponent<engine::Text>(partnerNode, 2)) {
        partnerCount->set_text(ItemPropLook::PartnerCountText(count));
    }
}

void ItemProp::SetGray(float factor) {
    // A factor of 1 greys and 0 restores. An image without a GrayEffect is passed over.
    for (engine::Image* image : {bg.get(), icon.get()}) {
        if (!image) continue;
        if (auto* gray = image->GetComponent<engine::GrayEffect>()) gray->set_factor(factor);
    }
}
