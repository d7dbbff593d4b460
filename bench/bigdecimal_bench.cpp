// What big decimal arithmetic and the short amount text cost as amounts grow.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "Tools/Number.h"
#include "engine/math/BigDecimal.h"

namespace {

// A whole amount of exactly `digits` digits, none of them a trailing zero, from a fixed seed.
engine::BigDecimal Amount(std::int64_t digits, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text(static_cast<std::size_t>(digits), '0');
    for (char& c : text) c = static_cast<char>('0' + digit(generator));
    text.front() = '7';
    text.back() = '3';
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

}  // namespace
