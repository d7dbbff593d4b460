/*
 * Turns a partner's duty, rate, level and quality into terms, value texts and colors, keeping no
 * state besides fixed tables. Duties below 16 are machines, whose names are computed; from 16 to
 * 38 they come from the table in TermsOf. FrameValue gives the fuller text, and CellValue rounds
 * or adds a unit for some duties and hands the rest to FrameValue.
 */
#include "UI/PartnerLook.h"

#include <cmath>
#include <cstdio>

#include "Tools/Number.h"
#include "engine/i18n/Localization.h"

using engine::BigDecimal;

namespace PartnerLook {

namespace {

constexpr int kFirstService = 16;
constexpr int kLastDuty = 38;
constexpr double kShortFrom = 10000;

std::string Term(std::string_view term) { return engine::Localization::Instance().Get(term); }

// "1.5", "2": the value to one decimal, ties to even.
std::string OneDecimal(const BigDecimal& value) {
    // Counts in tenths: 12.34 becomes 123 and prints "12.3", while 2 becomes 20 and prints "2",
    // since %g drops the empty decimal. It also keeps six digits at most.
    const double tenths = std::nearbyint(static_cast<double>(value) * 10);
    char text[32];
    std::snprintf(text, sizeof text, "%g", tenths * 0.1);
    return text;
}

// Ties go to the even number in the default rounding mode: 2.5 gives "2" and 3.5 gives "4".
std::string Whole(const BigDecimal& value) {
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(value))));
}

bool IsClaim(int duty) { return (duty >= 27 && duty <= 31) || duty == 35; }

}  // namespace

const DutyTerms& TermsOf(int duty) {
    // One entry per duty from 16 to 38, found by position: duty 25 reads entry 9. An entry put in
    // or taken out shifts all later duties. The number is the building picture; the claim duties
    // have -1, as they show a claim picture instead.
    static const std::array<DutyTerms, kLastDuty - kFirstService + 1> terms{{
        {"MarketDepot", "WarehouseCapacity", 2, "WarehouseCapacity"},
        {"TravelerOrder", "CoinEarnings", 1, "TravelerCoinEarnings"},
        {"TravelerOrder", "WaitTime", 3, "TravelerWaitTime"},
        {"TravelerOrder", "GoodsDemand", 2, "TravelerItemDemand"},
        {"TravelerOrder", "CashEarnings", 0, "TravelerCashEarnings"},
        {"TradeOrders", "CashEarnings", 0, "TradeCashEarnings"},
        {"TradeOrders", "GoodsDemand", 2, "TradeItemDemand"},
        {"TradeOrders", "WaitTime", 3, "TradeWaitTime"},
        {"TradeOrders", "ForgeTokenEarnings", 4, "ForgeTokenEarnings"},
        {"HotSale", "Duration", 5, "HotSaleDuration"},
        {"TurboTime", "Duration", 6, "BoostProductionDuration"},
        {"FreeGems", "Claim@Intervals", -1, "FreeGems"},
        {"FreeRarePartnerCard", "Claim@Intervals", -1, "FreeRarePartnerCard"},
        {"FreeEpicPartnerCard", "Claim@Intervals", -1, "FreeEpicPartnerCard"},
        {"FreeForgeTokens", "Claim@Intervals", -1, "FreeForgeTokens"},
        {"FreeGearPack", "Claim@Intervals", -1, "FreeGearPack"},
        {"CashEarnings", "BoostMachineIncome", 0, "BoostMachineIncome"},
        {"ATKBoost", "IncreaseHeroATK", 7, "IncreaseHeroATK"},
        {"HPBoost", "IncreaseHeroHP", 8, "IncreaseHeroHP"},
        {"FreeClipBox", "Claim@Intervals", -1, "FreeClipBox"},
        {"CrystalEarnings", "AdventureIdleCrystals", 9, "AdventureIdleCrystals"},
        {"OfflineTime", "ExtendOfflineTime", 3, "ExtendOfflineTime"},
        {"AdventureIdleDuration", "ExtendIdleTime", 3, "AdventureIdleDuration"},
    }};
    static const DutyTerms machine{"", "CashEarnings", kMachineIcon, ""};
    // Any duty outside the table gets the machine entry, so the returned reference is valid for
    // every number.
    if (duty < kFirstService || duty > kLastDuty) return machine;
    return terms[static_cast<std::size_t>(duty - kFirstService)];
}

// Name terms count one higher than cfgId: 16 reads "PartnerName17".
std::string Name(int cfgId) { return Term("PartnerName" + std::to_string(cfgId + 1)); }

int MachineKind(int duty) { return duty / 4; }

// Kind 0 starts at duty 2, so 2 and 3 become numbers 1 and 2. Later kinds hold four each: duty 7
// is kind 1, number 4, and MachineName puts 4 after the term "Machine2".
int MachineNumber(int duty) { return MachineKind(duty) == 0 ? duty - 1 : duty % 4 + 1; }

std::string MachineName(int duty) {
    return Term("Machine" + std::to_string(MachineKind(duty) + 1)) + std::to_string(MachineNumber(duty));
}

std::string DutyLine(int duty) { return duty < kFirstService ? MachineName(duty) : Term(TermsOf(duty).frameDuty); }

// Values below 10000 are written out; from 10000 on they are shortened.
std::string ValueText(const BigDecimal& value) {
    return value < BigDecimal(kShortFrom) ? value.ToString() : Number::Numdispose(value);
}

std::string FrameValue(int duty, const BigDecimal& value) {
    const std::string v = ValueText(value);
    // The sign and unit depend on the duty: a factor, a percentage, seconds, hours or minutes. A
    // new duty without a case here shows the bare number.
    if (duty < kFirstService || duty == 17 || duty == 20 || duty == 21 || duty == 32 || duty == 36) return "×" + v;
    if (duty == 19 || duty == 24 || duty == 33 || duty == 34) return "+" + v + "%";
    if (duty == 25 || duty == 26) return "+" + v + "s";
    if (IsClaim(duty)) return v + "h";
    if (duty == 37 || duty == 38) return "+" + v + "m";
    return v;  // 16, 18, 22, 23
}

std::string CellValue(int duty, const BigDecimal& value) {
    if (duty == 32 || duty == 36) return "×" + OneDecimal(value);
    // Rounded and without the plus sign: 12.6 reads "13%" here.
    if (duty == 33 || duty == 34) return Whole(value) + "%";
    if (IsClaim(duty)) return OneDecimal(value) + "h";
    if (duty == 37 || duty == 38) return Whole(value) + "m";
    // FrameValue gives these two waiting times no unit, so the "s" is added here.
    if (duty == 18 || duty == 23) return ValueText(value) + "s";
    return FrameValue(duty, value);
}

Color Hex(const char* hex) {
    Color color = Color::white();
    Color::ParseHtmlString(hex, color);
    return color;
}

Color NameColor(int level, int quality) {
    // Level 0 is gray whatever the quality.
    if (level == 0) return Hex("#727272");
    return quality == 0 ? Hex("#088ddc") : quality == 1 ? Hex("#9c39f2") : Hex("#f77d27");
}

Color RarityColor(int quality) {
    return quality == 0 ? Hex("#2AA4ED") : quality == 1 ? Hex("#9c39f2") : Hex("#f77d27");
}

// Like the other two palettes, any quality besides 0 and 1 takes the last color.
Color PortraitColor(int quality) {
    return quality == 0 ? Hex("#4CA4DC") : quality == 1 ? Hex("#A876FF") : Hex("#f77d27");
}

}  // namespace PartnerLook
