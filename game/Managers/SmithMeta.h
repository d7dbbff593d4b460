// The smith house, key "smith": its build stage (-1 until it is offered), the round of weapon cards
// on sale with their counts and purchases, and its timers. Live game state, like PayMeta.
#pragma once

#include <string>

#include "Managers/SaveArray.h"
#include "engine/core/Clock.h"
#include "engine/json/Fields.h"

struct SmithMeta {
    static constexpr int kRounds = 20;
    static constexpr int kCards = 3;

    int stage = -1;
    int round = 0;
    SaveArray<int, 3> cardId;
    SaveArray<int, 3> counts;
    SaveArray<int, 3> received;  // per card: 0 in play, else the multiplier it was won with
    std::string penceCollect;
    engine::DateTime refreshTime;
    engine::DateTime ticketTime;

    // A record that never drew a round holds no arrays; the forge makes them whole before use.
    void MakeRoundWhole();
    bool IsWon(int card) const;
    int WonCount() const;
    // The next of the twenty rounds, the last followed by the first.
    void MoveOnRound() { round = (round + 1) % kRounds; }
    void ClearReceived();

    bool operator==(const SmithMeta&) const = default;
};
ISLEFORGE_FIELDS(SmithMeta, stage, round, cardId, counts, received, penceCollect, refreshTime, ticketTime)
