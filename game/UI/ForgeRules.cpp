/*
 * Works out prices, card odds, period catch-up and weapon draws for the forge, without keeping a
 * round's state itself. Callers pass in the wins, the SmithMeta or the excluded ids, and the rest
 * comes from the config tables. ReadRound supplies the weights that PickTarget draws from, and
 * both PickTarget and NextInPlay skip the cards already won.
 */
#include "UI/ForgeRules.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

#include "Data/CfgSmith.h"
#include "Data/CfgWeapon.h"
#include "Tools/Colour.h"
#include "engine/core/Random.h"

namespace {

const ForgeRules::QualityCards kQualities[] = {
    {6, 10, Colour::HexToColor("8BF143")},
    {13, 16, Colour::HexToColor("36ABFF")},
    {26, 34, Colour::HexToColor("C436FF")},
    {46, 49, Colour::HexToColor("FFAE40")},
};

// Splits a semicolon-separated list into one value per card. Entries beyond the last card are
// ignored, and missing or empty ones stay 0.
template <class T>
std::array<T, SmithMeta::kCards> ReadList(const std::string& list) {
    std::array<T, SmithMeta::kCards> values{};
    std::istringstream in(list);
    std::string entry;
    for (std::size_t i = 0; i < values.size() && std::getline(in, entry, ';'); ++i) {
        std::istringstream number(entry);
        number >> values[i];
    }
    return values;
}

}  // namespace

// The multiplier scales the price in either currency: no win at 3 costs 300 tickets, one win at 2
// costs 300 diamonds.
ForgeRules::Price ForgeRules::ForgePrice(int won, int multi) {
    if (won <= 0) return {false, kTicketPrice * multi};
    return {true, (won == 1 ? kSecondPrice : kThirdPrice) * multi};
}

ForgeRules::QualityCards ForgeRules::CardsOf(int quality) {
    return kQualities[std::clamp(quality, 1, 4) - 1];
}

ForgeRules::Round ForgeRules::ReadRound(int round) {
    // Round indexes start at 0 and table rows at 1, so index 0 reads row 1.
    const SmithData* row = CfgSmith::Instance().GetRequiredData(round + 1, "the forge's round");
    if (!row) return {};
    return {ReadList<int>(row->quality), ReadList<double>(row->rate)};
}

// Dividing by the weight still in play lets r keep its full range as cards are won. With weights
// 0.45, 0.30 and 0.25 and the first card won, the total is 0.55 and the shares run 0.545, 1; r =
// 0.6 picks the third.
int ForgeRules::PickTarget(const std::array<double, SmithMeta::kCards>& rate, const SmithMeta& meta, double r) {
    double total = 0;
    int last = -1;
    for (int i = 0; i < SmithMeta::kCards; ++i) {
        if (meta.IsWon(i)) continue;
        total += rate[static_cast<std::size_t>(i)];
        last = i;
    }
    // This also keeps the division below from meeting a zero total: cards left without weight
    // yield the last of them.
    if (last < 0 || total <= 0) return last;
    double share = 0;
    for (int i = 0; i < SmithMeta::kCards; ++i) {
        if (meta.IsWon(i)) continue;
        share += rate[static_cast<std::size_t>(i)] / total;
        if (share > r) return i;
    }
    return last;
}

int ForgeRules::NextInPlay(int index, const SmithMeta& meta) {
    // The final step comes back to index itself, so a lone remaining card is found there.
    for (int step = 1; step <= SmithMeta::kCards; ++step) {
        const int next = (index + step) % SmithMeta::kCards;
        if (!meta.IsWon(next)) return next;
    }
    return index;
}

std::string ForgeRules::RateText(double rate) {
    return std::to_string(static_cast<int>(std::nearbyint(rate * 100))) + "%";
}

int ForgeRules::PeriodsDue(engine::DateTime refreshTime, engine::DateTime now) {
    // Ended 4000 seconds ago gives floor(2.22) + 1 = 3 periods, which leaves 1400 seconds in the
    // new one. A negative overdue time is held at 0 and still gives 1.
    const double overdue = (now - PeriodEnd(refreshTime)).TotalSeconds();
    // A period that ended exactly now is over too: the next one starts with its full time.
    return static_cast<int>(std::floor(std::max(0.0, overdue) / kPeriodSeconds)) + 1;
}

int ForgeRules::DrawWeapon(int quality, int starLevel, const std::vector<int>& excluded) {
    // An even pick among those left is what drawing again while a pick repeats comes to.
    const CfgWeapon& weapons = CfgWeapon::Instance();
    // The first list holds every weapon that qualifies, the second those not excluded; the first
    // is the fallback when exclusion empties the second.
    std::vector<int> open, left;
    for (int id = 1; id <= weapons.GetTotalCount(); ++id) {
        const WeaponData* row = weapons.GetData(id);
        if (!row || row->quality != quality || row->open > starLevel) continue;
        open.push_back(id);
        if (std::find(excluded.begin(), excluded.end(), id) == excluded.end()) left.push_back(id);
    }
    if (left.empty() && !open.empty()) {
        // The flag is shared by all qualities, so only the first shortage in a run is logged.
        static bool reported = false;
        if (!reported) std::cerr << "cfg_weapon: too few weapons of quality " << quality << " for a forge round\n";
        reported = true;
        left = open;
    }
    return left.empty() ? 0 : left[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
}
