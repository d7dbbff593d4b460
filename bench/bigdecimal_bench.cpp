// What big decimal arithmetic and the short amount text cost as amounts grow, beside the same
// operations on a double (the floor: what a float-based amount would cost).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "Tools/Number.h"
#include "engine/math/BigDecimal.h"

namespace {

// A whole amount of exactly `digits` digits ending in `last`, from a fixed seed.
engine::BigDecimal Amount(std::int64_t digits, unsigned seed, char last = '3') {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text(static_cast<std::size_t>(digits), '0');
    for (char& c : text) c = static_cast<char>('0' + digit(generator));
    text.front() = '7';
    text.back() = last;
    return engine::BigDecimal::Parse(text);
}

void DigitCounts(benchmark::internal::Benchmark* benchmark) {
    for (int digits : {5, 20, 100, 2000}) benchmark->Arg(digits);
}

void BM_BigDecimalAdd(benchmark::State& state) {
    const engine::BigDecimal a = Amount(state.range(0), 1);
    // A fraction, so the exponents have to be aligned as when income with cents is added.
    const engine::BigDecimal b = Amount(state.range(0), 2) / 1000;
    for (auto _ : state) benchmark::DoNotOptimize(a + b);
}
BENCHMARK(BM_BigDecimalAdd)->Apply(DigitCounts);

// Whole amounts whose sum ends in 0 (…3 + …7), so normal form has zeros to strip.
void BM_BigDecimalAddEndingInZero(benchmark::State& state) {
    const engine::BigDecimal a = Amount(state.range(0), 1);
    const engine::BigDecimal b = Amount(state.range(0), 2, '7');
    for (auto _ : state) benchmark::DoNotOptimize(a + b);
}
BENCHMARK(BM_BigDecimalAddEndingInZero)->Apply(DigitCounts);

void BM_BigDecimalSubtract(benchmark::State& state) {
    const engine::BigDecimal a = Amount(state.range(0), 1);
    const engine::BigDecimal b = Amount(state.range(0), 2) / 1000;
    for (auto _ : state) benchmark::DoNotOptimize(a - b);
}
BENCHMARK(BM_BigDecimalSubtract)->Apply(DigitCounts);

// …3 - …3: the difference ends in 0.
void BM_BigDecimalSubtractEndingInZero(benchmark::State& state) {
    const engine::BigDecimal a = Amount(state.range(0), 1);
    const engine::BigDecimal b = Amount(state.range(0), 2);
    for (auto _ : state) benchmark::DoNotOptimize(a - b);
}
BENCHMARK(BM_BigDecimalSubtractEndingInZero)->Apply(DigitCounts);

void BM_BigDecimalAddInPlace(benchmark::State& state) {
    engine::BigDecimal total = Amount(state.range(0), 1);
    const engine::BigDecimal income = Amount(std::max<std::int64_t>(1, state.range(0) / 2), 2);
    for (auto _ : state) {
        total += income;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_BigDecimalAddInPlace)->Apply(DigitCounts);

void BM_BigDecimalMultiply(benchmark::State& state) {
    const engine::BigDecimal a = Amount(state.range(0), 3);
    const engine::BigDecimal b = Amount(state.range(0), 4);
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
}
BENCHMARK(BM_BigDecimalMultiply)->Apply(DigitCounts);

// …5 × …2: the product ends in 0.
void BM_BigDecimalMultiplyEndingInZero(benchmark::State& state) {
    const engine::BigDecimal a = Amount(state.range(0), 3, '5');
    const engine::BigDecimal b = Amount(state.range(0), 4, '2');
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
}
BENCHMARK(BM_BigDecimalMultiplyEndingInZero)->Apply(DigitCounts);

void BM_BigDecimalCompare(benchmark::State& state) {
    // Equal in length and leading digits but with different exponents: the slowest comparison.
    const engine::BigDecimal a = Amount(state.range(0), 5);
    const engine::BigDecimal b = a + engine::BigDecimal::Parse("0.001");
    for (auto _ : state) benchmark::DoNotOptimize(a < b);
}
BENCHMARK(BM_BigDecimalCompare)->Apply(DigitCounts);

void BM_BigDecimalDivide(benchmark::State& state) {
    const engine::BigDecimal a = Amount(state.range(0), 6);
    const engine::BigDecimal b = Amount(std::max<std::int64_t>(1, state.range(0) / 2), 7);
    for (auto _ : state) benchmark::DoNotOptimize(a / b);
}
BENCHMARK(BM_BigDecimalDivide)->Apply(DigitCounts);

void BM_Numdispose(benchmark::State& state) {
    const engine::BigDecimal amount = Amount(state.range(0), 8);
    for (auto _ : state) benchmark::DoNotOptimize(Number::Numdispose(amount));
}
BENCHMARK(BM_Numdispose)->Apply(DigitCounts);

// For comparison with BM_Numdispose: writing the whole number out.
void BM_BigDecimalToString(benchmark::State& state) {
    const engine::BigDecimal amount = Amount(state.range(0), 8);
    for (auto _ : state) benchmark::DoNotOptimize(amount.ToString());
}
BENCHMARK(BM_BigDecimalToString)->Apply(DigitCounts);

// The same text written into a buffer kept from one call to the next, as a counter redrawn every
// frame would.
void BM_BigDecimalToStringReused(benchmark::State& state) {
    const engine::BigDecimal amount = Amount(state.range(0), 8);
    std::string text;
    for (auto _ : state) {
        amount.ToString(text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BigDecimalToStringReused)->Apply(DigitCounts);

// GMP's own digit conversion of the same mantissa, measured beside the text in the same run: the
// conversion the text used before it wrote long mantissas itself.
void BM_GmpDigitsOfMantissa(benchmark::State& state) {
    const mpz_class mantissa = Amount(state.range(0), 8).mantissa();
    const std::size_t count = mpz_size(mantissa.get_mpz_t());
    std::vector<mp_limb_t> limbs(count + 1);  // the conversion uses its input up
    std::vector<unsigned char> digits(mpz_sizeinbase(mantissa.get_mpz_t(), 10) + 1);
    for (auto _ : state) {
        std::copy_n(mpz_limbs_read(mantissa.get_mpz_t()), count, limbs.data());
        benchmark::DoNotOptimize(mpn_get_str(digits.data(), 10, limbs.data(), static_cast<mp_size_t>(count)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GmpDigitsOfMantissa)->Arg(100)->Arg(2000);

// The floor: the same operations on doubles of 20 digits (or what a double keeps of them).
double DoubleAmount(unsigned seed, char last = '3') { return static_cast<double>(Amount(20, seed, last)); }

void BM_DoubleAdd(benchmark::State& state) {
    double a = DoubleAmount(1);
    double b = DoubleAmount(2) / 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(a + b);
    }
}
BENCHMARK(BM_DoubleAdd);

void BM_DoubleSubtract(benchmark::State& state) {
    double a = DoubleAmount(1);
    double b = DoubleAmount(2) / 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(a - b);
    }
}
BENCHMARK(BM_DoubleSubtract);

void BM_DoubleMultiply(benchmark::State& state) {
    double a = DoubleAmount(3);
    double b = DoubleAmount(4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(a * b);
    }
}
BENCHMARK(BM_DoubleMultiply);

// The shortest text that reads back as the same double, into a kept buffer.
void BM_DoubleToString(benchmark::State& state) {
    double amount = DoubleAmount(8);
    char text[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(amount);
        const auto written = std::to_chars(text, text + sizeof text, amount);
        benchmark::DoNotOptimize(written.ptr);
    }
}
BENCHMARK(BM_DoubleToString);

}  // namespace
