// The small gear cell inside the item cell that previews a cloth or engine kind at a quality:
// the kind's icon, the frame of the quality's display tier and the tag of the kind's part, read
// from the cloth or engine table. It stands in for the gear screens' own cells, so it shows none
// of their level, name, tier tag or quality stars, and nothing of an owned piece.
#pragma once

#include "UI/ItemPropLook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

enum class GearKind { Cloth, Engine };

class ItemPropGear : public engine::Behaviour {
public:
    GearKind kind = GearKind::Cloth;  // which table gives a kind's part
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> tag;
    PictureList spriteIcon;   // by kind id; the item cell shows entry 0 for a generic piece
    PictureList spriteFrame;  // by display tier 0-5
    PictureList spriteTag;    // by part - 1
    int cfgId = 0;
    int quality = 0;

    // Qualities 0-2 are their own tier, 3-5 tier 3, 6-9 tier 4, 10 and above tier 5.
    static int FrameTier(int quality);

    void Init(int id, int q);

private:
    // 0 when the table has no row for the kind.
    int PartOf(int id) const;
};
