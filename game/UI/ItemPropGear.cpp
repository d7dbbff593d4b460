/*
 * Turns a kind id and a quality into three list indexes for ItemPropLook::ShowPicture, which
 * leaves an image as it is when an index falls outside its list.
 */
#include "UI/ItemPropGear.h"

#include "Data/CfgCloth.h"
#include "Data/CfgEngine.h"

int ItemPropGear::FrameTier(int quality) {
    if (quality <= 2) return quality;
    if (quality <= 5) return 3;
    if (quality <= 9) return 4;
    return 5;
}

void ItemPropGear::Init(int id, int q) {
    cfgId = id;
    quality = q;
    ItemPropLook::ShowPicture(frame, spriteFrame, FrameTier(q));
    ItemPropLook::ShowPicture(icon, spriteIcon, id);
    // A kind without a table row has part 0, so the index becomes -1 and the tag keeps its
    // picture.
    ItemPropLook::ShowPicture(tag, spriteTag, PartOf(id) - 1);
}

int ItemPropGear::PartOf(int id) const {
    return kind == GearKind::Cloth ? CfgCloth::Instance().GetPart(id) : CfgEngine::Instance().GetPart(id);
}
