// The refine machines' rules of pay, work cycle and prices, as pure functions of a machine's
// number and its levels. The machines evaluate them in BigDecimal; the balance model in tools/
// evaluates the very same rules in double, so a change to a rule reaches both.
//
// Machines are numbered 1-14: 1-2 make the first product (raw kind 0), 3-6 the second, 7-10 the
// third, 11-14 the fourth; index is the place among the machines of a raw kind. The sums in
// single precision are part of the rules: several pays and prices depend on their rounding.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

class MachineRules {
public:
    MachineRules() = delete;

    static constexpr int kMachines = 14;
    static constexpr int kRows = 13;  // the pay and price rows; the first Gain5 shares row 9
    static constexpr int kStars = 17;
    static constexpr std::array<int, kStars> kStarLevels{25,  50,  75,  100, 150, 200, 250, 300, 350,
                                                         400, 450, 500, 600, 700, 800, 900, 1000};
    static constexpr int kSpeedStepSpan = 25;  // speed levels a step of the machine allows

    // ---- numbering ----

    static constexpr bool IsMachine(int rawKind, int index) {
        return rawKind >= 0 && rawKind < 4 && index >= 0 && index < (rawKind == 0 ? 2 : 4);
    }
    static constexpr int Number(int rawKind, int index) { return rawKind == 0 ? index + 1 : 4 * rawKind + index - 1; }
    static constexpr int RawKind(int machine) { return machine <= 2 ? 0 : (machine + 1) / 4; }
    static constexpr int Index(int machine) { return machine <= 2 ? machine - 1 : (machine + 1) % 4; }
    // The row of the pay and price tables: the order the machines open in.
    static constexpr int Row(int machine) {
        constexpr std::array<int, kMachines> rows{0, 4, 1, 2, 3, 5, 6, 7, 8, 9, 9, 10, 11, 12};
        return rows[Clamped(machine) - 1];
    }
    // The tech tree's value (0-based) that boosts the machine's pay.
    static constexpr int TechValue(int machine) { return machine + 15; }

    // ---- stars and caps ----

    // Stars are earned at the level bounds; each doubles the pay.
    static constexpr int Star(int level) {
        return static_cast<int>(std::count_if(kStarLevels.begin(), kStarLevels.end(),
                                              [level](int bound) { return level >= bound; }));
    }
    static constexpr int LevelCap(int circulate) { return circulate * 50 + 200; }
    // The level at which star `star` begins: 0 for star 0, then the star levels.
    static constexpr int StarBound(int star) { return star <= 0 ? 0 : kStarLevels[std::min(star, kStars) - 1]; }
    // Speed levels reach 25 before the first step-up, 50 before the second, then the kind's cap.
    static constexpr int SpeedCap(int machine, int step) {
        constexpr std::array<int, 4> lastCaps{76, 73, 75, 75};
        if (step <= 0) return kSpeedStepSpan;
        if (step == 1) return 2 * kSpeedStepSpan;
        return lastCaps[RawKind(Clamped(machine))];
    }
    // The cap the speed level itself points at: the step its span belongs to. A machine held at a
    // step-up (speed 25 at step 0, 50 at step 1) is offered the levels the step-up opens.
    static constexpr int SpeedCapOfLevel(int machine, int speed) {
        return SpeedCap(machine, speed / kSpeedStepSpan);
    }
    // The machine waits at the end of its step's span for the free step-up.
    static constexpr bool StepUpDue(int speed, int step) {
        return (speed == kSpeedStepSpan || speed == 2 * kSpeedStepSpan) && step < speed / kSpeedStepSpan;
    }

    // ---- opening order and task types ----

    // The machine whose site opens when this one has been upgraded far enough; 0 for none (the
    // first machine comes with the island, the last one is the end of the line).
    static constexpr int Successor(int machine) {
        constexpr std::array<int, kMachines> next{0, 6, 4, 5, 2, 7, 8, 9, 10, 11, 12, 13, 14, 0};
        return next[Clamped(machine) - 1];
    }
    // The level a machine must reach before it opens its successor.
    static constexpr int kSuccessorLevel = 25;
    // The task types that count level and speed levels bought on a machine.
    static constexpr int LevelTaskType(int machine) {
        constexpr std::array<int, 4> firsts{52, 58, 66, 74};
        if (machine == 2) return 53;
        return firsts[RawKind(Clamped(machine))] + Index(Clamped(machine));
    }
    static constexpr int SpeedTaskType(int machine) {
        constexpr std::array<int, kMachines> types{50, 121, 107, 118, 119, 120, 122, 123, 124, 125, 126, 127, 128, 129};
        return types[Clamped(machine) - 1];
    }

    // ---- the work cycle ----

    // Seconds between two raw tokens at a speed level.
    static constexpr float WorkInterval(int machine, int speed) {
        const float s = static_cast<float>(speed);
        switch (RawKind(machine)) {
            case 0: return 20.2f - 0.2f * s;
            case 3: return 18.f - 0.2f * s;
            default: return 45.5f - 0.5f * s;
        }
    }
    // Products one raw token makes; each takes its share of the interval.
    static constexpr int ProductsPerRaw(int machine) { return RawKind(machine) == 2 ? 4 : 1; }

    // ---- pay and prices, in a Number of the caller's choice (BigDecimal or double) ----

    // Pence per product before boosts: (base + growth x level) in single precision, times the
    // row's steps, doubled by each star.
    template <class Number>
    static Number Pay(int machine, int level) {
        const int row = Row(machine);
        const float base = machine <= 5 ? 12.f : 13.f;
        const float grown = base + kPayGrowth[row] * static_cast<float>(level);
        return Number(static_cast<double>(grown)) * StepProduct<Number>(kPayStep, row) * Number(1L << Star(level));
    }

    // The price of level `from` + 1: 3 ^ (growth x from + 1), the exponent in single precision.
    template <class Number>
    static Number LevelCost(int machine, int from) {
        const int row = Row(machine);
        const float exponent = kLevelGrowth[row] * static_cast<float>(from) + 1.f;
        return Power<Number>(3, static_cast<double>(exponent)) * StepProduct<Number>(kLevelStep, row);
    }

    // The price of speed level `from` + 1; machines from 9 on (the last two of the third kind and
    // the fourth kind) climb the slower curve.
    template <class Number>
    static Number SpeedCost(int machine, int from) {
        const bool slow = machine >= 9;
        const double basis = slow ? 520 : 540;
        const float growth = slow ? 0.024f : 0.022f;
        const float exponent = growth * static_cast<float>(from) + 1.f;
        return Power<Number>(basis, static_cast<double>(exponent)) * StepProduct<Number>(kSpeedStep, Row(machine));
    }

    // Pence its construction site asks: factor x 10^power, the factor a single-precision constant.
    template <class Number>
    static Number BuildPrice(int machine) {
        const BuildCost cost = kBuildCosts[Clamped(machine) - 1];
        return Number(static_cast<double>(cost.factor)) * Power<Number>(10, cost.power);
    }

private:
    struct BuildCost {
        float factor;
        int power;
    };

    static constexpr std::array<float, kRows> kPayGrowth{1.4f, 1.4f, 0.5f, 0.45f, 0.4f, 0.1f, 0.1f,
                                                         0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    static constexpr std::array<int, kRows - 1> kPayStep{8, 22, 36, 16, 19, 90, 20, 300, 80, 100, 20, 30};
    static constexpr std::array<float, kRows> kLevelGrowth{0.04f,  0.04f,  0.042f, 0.044f, 0.049f, 0.053f, 0.053f,
                                                           0.062f, 0.065f, 0.07f,  0.075f, 0.078f, 0.08f};
    static constexpr std::array<int, kRows - 1> kLevelStep{33, 16, 390, 8, 4, 48, 66, 100, 41, 49, 48, 66};
    static constexpr std::array<int, kRows - 1> kSpeedStep{2, 24, 100, 8, 29, 50, 61, 100, 41, 50, 50, 61};
    static constexpr std::array<BuildCost, kMachines> kBuildCosts{{{30, 0},
                                                                   {500, 6},
                                                                   {50, 0},
                                                                   {500, 3},
                                                                   {50, 6},
                                                                   {3, 9},
                                                                   {150, 9},
                                                                   {22.5f, 12},
                                                                   {4.3f, 15},
                                                                   {3.1f, 18},
                                                                   {230, 18},
                                                                   {9, 21},
                                                                   {384, 21},
                                                                   {7, 27}}};

    static constexpr int Clamped(int machine) { return std::clamp(machine, 1, kMachines); }

    // The product of the first `row` steps.
    template <class Number>
    static Number StepProduct(const std::array<int, kRows - 1>& steps, int row) {
        Number product = 1;
        for (int i = 0; i < row; ++i) product *= steps[i];
        return product;
    }

    template <class Number>
    static Number Power(double basis, double exponent) {
        if constexpr (std::is_floating_point_v<Number>) {
            return std::pow(basis, exponent);
        } else {
            return Number::Pow(basis, exponent);
        }
    }
};
