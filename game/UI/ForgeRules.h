// The forge's rules, apart from its screen: the prices of a forge and a skip, the cards each
// quality grants and its light colour, the round's row, the weighted pick, the pace of the
// light's roll and how the 30-minute period catches up.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Managers/SmithMeta.h"
#include "engine/core/Clock.h"
#include "engine/core/math/Color.h"

struct ForgeRules {
    static constexpr int kTicketPrice = 100;   // the first forge of a round, in smith tickets
    static constexpr int kSecondPrice = 150;   // after one win, in diamonds
    static constexpr int kThirdPrice = 450;    // after two wins, in diamonds
    static constexpr int kSkipPrice = 50;      // smith tickets, whatever the multiplier
    static constexpr int kMaxMulti = 3;
    static constexpr double kPeriodSeconds = 1800;
    static constexpr int kMinRollSteps = 14;   // the light stops on the target from this step on
    static constexpr int kSlowFromStep = 10;
    static constexpr float kFastStep = 0.1f;
    static constexpr float kSlowStep = 0.15f;

    struct Price {
        bool diamonds = false;  // else smith tickets
        int amount = 0;
    };
    // The next forge of a round with `won` cards won, at the multiplier.
    static Price ForgePrice(int won, int multi);

    struct QualityCards {
        int least = 0;
        int most = 0;
        engine::Color light;
    };
    // Qualities outside 1-4 read as the nearest one.
    static QualityCards CardsOf(int quality);

    struct Round {
        std::array<int, SmithMeta::kCards> quality{};
        std::array<double, SmithMeta::kCards> rate{};
    };
    // The row of round index `round`; zeros where the row or an entry is missing.
    static Round ReadRound(int round);

    // The card a uniform r in [0, 1) lands on: the first whose running share of the weights of
    // the cards in play exceeds r, the last in play when rounding leaves r above every share.
    // -1 when no card is in play.
    static int PickTarget(const std::array<double, SmithMeta::kCards>& rate, const SmithMeta& meta, double r);
    // The next card after `index` that is still in play, cyclically; `index` itself when it is the
    // only one.
    static int NextInPlay(int index, const SmithMeta& meta);
    // The wait before the step after step `rollCount`.
    static float RollWait(int rollCount) { return rollCount < kSlowFromStep ? kFastStep : kSlowStep; }
    static bool RollStops(int rollCount, int rollIndex, int target) {
        return rollCount >= kMinRollSteps && rollIndex == target;
    }
    // A weight as a whole percentage, halves to even: 0.45 is "45%".
    static std::string RateText(double rate);

    // Whole periods a run-out period moves on by so that it keeps its phase and the period it
    // lands in has time left: at least one.
    static int PeriodsDue(engine::DateTime refreshTime, engine::DateTime now);
    static engine::DateTime PeriodEnd(engine::DateTime refreshTime) {
        return refreshTime + engine::TimeSpan::FromSeconds(kPeriodSeconds);
    }

    // An even pick among the weapons of the quality open at the star level, leaving out
    // `excluded`. When the data cannot supply one, an excluded one is taken (reported once); 0 when
    // the quality has no weapon at all.
    static int DrawWeapon(int quality, int starLevel, const std::vector<int>& excluded);
};
