/*
 * Brings the round's arrays to three entries each and reads or clears the wins kept in them.
 */
#include "Managers/SmithMeta.h"

#include <algorithm>

#include "Managers/SaveArrayJson.h"
#include "UI/SaveArrayEntry.h"
#include "engine/json/Json.h"

ISLEFORGE_JSON(SmithMeta)

namespace {

void MakeWhole(SaveArray<int, 3>& array) {
    if (!array) array.emplace();
    array->resize(SmithMeta::kCards);
}

}  // namespace

void SmithMeta::MakeRoundWhole() {
    MakeWhole(cardId);
    MakeWhole(counts);
    MakeWhole(received);
}

bool SmithMeta::IsWon(int card) const { return EntryOf(received, static_cast<std::size_t>(card)) > 0; }

int SmithMeta::WonCount() const {
    int won = 0;
    // Counts cards, not multipliers: received values of 0, 2 and 3 give 2.
    for (int i = 0; i < kCards; ++i) won += IsWon(i) ? 1 : 0;
    return won;
}

void SmithMeta::ClearReceived() {
    // An absent array cannot be filled, so it is created first.
    MakeWhole(received);
    std::fill(received->begin(), received->end(), 0);
}
