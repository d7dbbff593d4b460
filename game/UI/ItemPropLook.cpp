/*
 * Maps an item to a picture list and an entry in it, formats its count, and puts list entries on
 * images. The functions hold no state, and IconOf only names the picture, so a caller has to draw
 * it. The indexes it returns are not checked against list sizes; ShowPicture does that check for
 * pictures that go through it.
 */
#include "UI/ItemPropLook.h"

#include <limits>

#include "Tools/Number.h"

namespace {

constexpr int kTokensPerGrade = 7;
// Token runs start at this grade: part 3 at quality 4 is entry 3 + 7 * (4 - 2) = 17.
constexpr int kLowestTokenGrade = 2;
constexpr int kFirstPartnerId = 2;

ItemPropIcon Currency(int index) { return {ItemPropPicture::Currency, index}; }

// Each grade has its own run of entries, indexed by part.
int TokenIndex(const PropMeta& item) { return item.cfgId + kTokensPerGrade * (item.quality - kLowestTokenGrade); }

}  // namespace

ItemPropIcon ItemPropLook::IconOf(const PropMeta& item) {
    switch (item.type) {
        case PropType::Copper: return Currency(0);
        case PropType::Exp: return Currency(1);
        case PropType::Diamond: return Currency(2);
        case PropType::Honor: return Currency(3);
        case PropType::Pence: return Currency(4);
        case PropType::AdCard: return Currency(5);
        case PropType::SmithCard: return Currency(6);
        case PropType::Leaf: return Currency(7);
        case PropType::Star: return Currency(8);
        case PropType::EventExp: return Currency(9);
        case PropType::Empire: return Currency(10);
        case PropType::ClothCard: return {ItemPropPicture::ClothCard, item.cfgId};
        case PropType::EngineCard: return {ItemPropPicture::EngineCard, item.cfgId};
        case PropType::ClothToken: return {ItemPropPicture::ClothToken, TokenIndex(item)};
        case PropType::EngineToken: return {ItemPropPicture::EngineToken, TokenIndex(item)};
        // A positive cfgId names a kind to preview; 0 or less is a generic piece, drawn from the
        // plain icon list instead.
        case PropType::Cloth:
            return {item.cfgId > 0 ? ItemPropPicture::ClothPreview : ItemPropPicture::ClothIcon, item.cfgId};
        case PropType::Engine:
            return {item.cfgId > 0 ? ItemPropPicture::EnginePreview : ItemPropPicture::EngineIcon, item.cfgId};
        // Partner ids start at 2 here, so partner 2 takes entry 0 and partner 5 entry 3.
        case PropType::PartnerCard: return {ItemPropPicture::Partner, item.cfgId - kFirstPartnerId};
        case PropType::WeaponCard: break;
    }
    // Weapon cards and types without a case get the default value, Unchanged.
    return {};
}

std::string ItemPropLook::CountText(const BigDecimal& num) {
    if (num >= 1000) return Number::Numdispose(num);
    // The sign is put back by hand in front of the digits. Negative counts of any size take this
    // path, since only values from 1000 up are shortened.
    const std::string sign = num.sign() < 0 ? "-" : "";
    return sign + num.LeadingIntegerDigits(std::numeric_limits<std::size_t>::max()).leading;
}

std::string ItemPropLook::PartnerCountText(const BigDecimal& count) {
    return count == 1 ? std::string() : "x" + count.ToString();
}

void ItemPropLook::ShowPicture(engine::Image* image, const PictureList& pictures, int index) {
    if (!image || index < 0 || index >= static_cast<int>(pictures.size())) return;
    image->set_sprite(pictures[static_cast<std::size_t>(index)]);
}
