/*
 * Fills one summary row from a type, an id and a weapon count. Init sets the icon and marks
 * straight from its arguments, then looks up the tag table for the row id from which the name and
 * both bonus lines are built. The text helpers are static and depend only on the row id, the count
 * or step, and the current localization, so the composed texts need nothing from the cell itself.
 * A step is the number of weapons minus 2, which ties the counts shown in brackets to the values
 * beside them.
 */
#include "UI/ItemTagHome.h"

#include <algorithm>

#include "Data/CfgTag.h"
#include "Tools/Colour.h"
#include "UI/WeaponLook.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"

namespace {

constexpr int kElementRows = 4;  // rows 1-4 the elements, 5-12 the tags
constexpr int kRestoreRow = 7;
constexpr int kRangeRow = 12;
// Terms in row order, so row n reads entry n - 1; reordering them would put the wrong stat beside
// a value.
constexpr std::array<const char*, 12> kBonusTerms{"PhysicalDMG", "FireDMG",  "IceDMG",   "LightningDMG",
                                                  "DamageReduction", "BaseATK", "RestoreEevery10s", "CritRate",
                                                  "ATKSPD",      "Dodge",    "MaxHP",    "ATKRange"};

std::string Counted(int count, const std::string& text) { return "(" + std::to_string(count) + ") " + text; }

}  // namespace

// Gives the percent for steps 0 to 4: elements run 10 to 50, the restore row 2 to 10, the range
// row 20 to 60 and the other tags 10 to 30.
int ItemTagHome::BonusValue(int rowId, int step) {
    if (rowId <= kElementRows) return 10 + 10 * step;
    if (rowId == kRestoreRow) return 2 + 2 * step;
    if (rowId == kRangeRow) return 20 + 10 * step;
    return 10 + 5 * step;
}

std::string ItemTagHome::BonusText(int rowId, int step) {
    if (rowId < 1 || rowId > static_cast<int>(kBonusTerms.size())) return {};
    std::string text = engine::Localization::Instance().Get(kBonusTerms[static_cast<std::size_t>(rowId - 1)]);
    const std::string value = std::to_string(BonusValue(rowId, step)) + "%";
    if (rowId == kRestoreRow) {
        // The restore term is a whole sentence with the value inside it, so the three characters
        // of "{0}" are replaced instead of adding "+" and the value at the end.
        if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
        return text;
    }
    return text + "+" + value;
}

std::string ItemTagHome::NameOf(int rowId) {
    const std::string term = rowId > kElementRows ? "WeaponType" + std::to_string(rowId - kElementRows)
                                                  : "Element" + std::to_string(rowId);
    return engine::Localization::Instance().Get(term);
}

// With 3 weapons the first line is "(3)" with step 1 and the second "(4)" with step 2. With 0 or 1
// nothing is active yet, so the lines preview the bonuses for 2 and 3.
ItemTagHome::Lines ItemTagHome::DescLines(int rowId, int count) {
    if (count <= 1) return {Counted(2, BonusText(rowId, 0)), Counted(3, BonusText(rowId, 1)), false};
    // Counts above 6 are treated as 6, which keeps the step at 4 or below and leaves the second
    // line empty.
    const int shown = std::min(count, kSteps + 1);
    Lines lines{Counted(shown, BonusText(rowId, shown - 2)), {}, true};
    if (shown <= kSteps) lines.second = Counted(shown + 1, BonusText(rowId, shown - 1));
    return lines;
}

void ItemTagHome::Init(int type, int id, int count) {
    // Element ids start at 0 and tag ids at 1, hence the shift for tags only.
    if (icon) icon->set_sprite(type == kElement ? WeaponLook::Pick(elementSprites, id) : WeaponLook::Pick(tagSprites, id - 1));
    for (int j = 0; j < kMarks; ++j) {
        if (marks[static_cast<std::size_t>(j)]) marks[static_cast<std::size_t>(j)]->set_sprite(markSprites[j < count ? 1 : 0]);
    }
    const TagData* row = CfgTag::Instance().GetData(type, id);
    if (!row) return;  // a tag the table lacks shows its marks only
    const int rowId = row->id;
    // The lambdas copy the row id and count, so they hold no pointer to the cell or the table row.
    engine::LocalizedText::Compose(txtName.get(), [rowId] { return NameOf(rowId); });
    engine::LocalizedText::Compose(txtDesc1.get(), [rowId, count] { return DescLines(rowId, count).first; });
    engine::LocalizedText::Compose(txtDesc2.get(), [rowId, count] { return DescLines(rowId, count).second; });
    if (txtDesc1) txtDesc1->color = Colour::HexToColor(DescLines(rowId, count).active ? kActiveColor : kWaitingColor);
}
