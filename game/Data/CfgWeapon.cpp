/*
 * Compiles the weapon table and turns its rows into display texts, attack values and random picks.
 * Names and star texts go through the current language's column, and star texts then have their
 * sprite marks replaced. Attack is a linear value per level, raised by the factors of one level
 * band. The random pick collects its candidates in a member list, so it changes the object while
 * the other lookups do not.
 */
#include "Data/CfgWeapon.h"

#include <charconv>

#include "Data/ConfigTableRows.h"
#include "Data/ConfigText.h"
#include "engine/core/Random.h"
#include "engine/i18n/Localization.h"

ISLEFORGE_JSON(WeaponData)

template class ConfigTable<CfgWeapon, WeaponData>;

namespace {

constexpr std::size_t kScratchCapacity = 50;

std::string AttackLine(std::string_view bonus) {
    return engine::Localization::Instance().Get("ATK") + std::string(bonus);
}

// "#" and digits (one-based) become the inline sprite tag of the zero-based index.
std::string InsertSprites(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '#') {
            const std::size_t digits = i + 1;
            std::size_t end = digits;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            long long number = 0;
            // A "#" without digits, or with a number too large for long long, fails here and is
            // copied as plain text.
            if (end > digits && std::from_chars(text.data() + digits, text.data() + end, number).ec == std::errc()) {
                // "#3" becomes "<sprite index=2>".
                result += "<sprite index=" + std::to_string(number - 1) + ">";
                i = end;
                continue;
            }
        }
        result += text[i++];
    }
    return result;
}

struct AttackBand {
    int fromLevel;
    float first;
    float second;
};

// Highest band first. 1.9000001f is one float step above 1.9f: the attack curve has always been
// computed with it, and the values the players see depend on it.
constexpr AttackBand kAttackBands[] = {
    {80, 2.5f, 1.45f}, {60, 2.2f, 1.25f}, {45, 1.9000001f, 1.25f}, {25, 1.6f, 1.1f}, {10, 1.3f, 1.1f},
};

}  // namespace

// Room for 50 ids up front, so collecting candidates from a table of that size never reallocates.
CfgWeapon::CfgWeapon() { idList.reserve(kScratchCapacity); }

std::string CfgWeapon::GetName(int id) const {
    const WeaponData* row = GetData(id);
    return row ? ConfigText::InCurrentLanguage(CONFIG_LANGUAGE_COLUMNS(row->name)) : std::string();
}

std::string CfgWeapon::GetDesc(int id, int quality) const {
    // The even stars are answered before the row lookup, which is why they work for an id without
    // a row.
    switch (quality) {
        case 2: return AttackLine("+10%");
        case 4: return AttackLine("+15%");
        case 6: return AttackLine("+20%");
        default: break;
    }
    const WeaponData* row = GetData(id);
    if (!row) return {};
    switch (quality) {
        case 1: return InsertSprites(ConfigText::InCurrentLanguage(CONFIG_LANGUAGE_COLUMNS(row->desc1)));
        case 3: return InsertSprites(ConfigText::InCurrentLanguage(CONFIG_LANGUAGE_COLUMNS(row->desc3)));
        case 5: return InsertSprites(ConfigText::InCurrentLanguage(CONFIG_LANGUAGE_COLUMNS(row->desc5)));
        default: return {};
    }
}

float CfgWeapon::GetAtk(int cfgId, int level) const {
    const WeaponData* row = GetRequiredData(cfgId, "GetAtk");
    if (!row) return 0.0f;
    // Level 1 gives the plain base attack, as the growth term is then 0.
    float atk = static_cast<float>(level - 1) * static_cast<float>(row->growth) + static_cast<float>(row->atk);
    for (const AttackBand& band : kAttackBands) {
        // The first band reached is the highest one, and the break keeps lower bands from stacking
        // on it. Below level 10 no band applies. Base 10 and growth 2 at level 25 give 58, then 58
        // * 1.6 * 1.1, about 102.08.
        if (level < band.fromLevel) continue;
        // Two separate multiplications: merging the factors into one product could round
        // differently and shift the result.
        atk *= band.first;
        atk *= band.second;
        break;
    }
    return atk;
}

int CfgWeapon::GetRandomWeaponId(int quality, int level) {
    for (const WeaponData& row : rows()) {
        if (row.quality == quality && row.open <= level) idList.push_back(row.id);
    }
    // Relies on Range leaving out its upper bound, since the list's size is one past the last
    // index.
    const int pick = idList.empty() ? 0 : idList[engine::Random::Range(0, static_cast<int>(idList.size()))];
    // Without this the next call would also draw from this call's candidates; clearing keeps the
    // reserved capacity.
    idList.clear();
    return pick;
}
