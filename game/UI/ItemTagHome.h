// One row of the tag summary: a tag's or an element's icon and name, a mark per equipped weapon
// that has it (up to five), the set bonus active now and the one at the next count.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemTagHome : public engine::Behaviour {
public:
    static constexpr int kMarks = 5;
    static constexpr int kSteps = 5;  // bonuses for 2 to 6 weapons
    static constexpr int kElement = 0, kTag = 1;
    static constexpr const char* kWaitingColor = "#855E38";
    static constexpr const char* kActiveColor = "#0FA51E";

    engine::Ref<engine::Image> icon;
    std::array<engine::Ref<engine::Image>, kMarks> marks;
    engine::Ref<engine::Text> txtName, txtDesc1, txtDesc2;
    std::vector<std::string> elementSprites, tagSprites;
    std::array<std::string, 2> markSprites;  // off, on

    // `type` kElement (id 0-3) or kTag (id 1-8); `count` the equipped weapons that have it.
    void Init(int type, int id, int count);

    // The bonus in percent of the tag table's row at step k (k + 2 weapons sharing it).
    static int BonusValue(int rowId, int step);
    // The bonus at step k as the row shows it: its stat's name, "+", the value and "%".
    static std::string BonusText(int rowId, int step);
    static std::string NameOf(int rowId);
    // The two description lines for `count` weapons: the first is active from 2 on, the second
    // is the next count's bonus (none at 6).
    struct Lines {
        std::string first, second;
        bool active = false;
    };
    static Lines DescLines(int rowId, int count);
};
