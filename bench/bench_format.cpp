/*
 * Times number formatting over one shared set of a million doubles, once through the call that
 * takes just the value and once through the call that is handed a reusable string. Both loops add
 * up the lengths of the results, so the two figures differ by the way of calling and not by the
 * data.
 */
#include "core/helpers/GameMathFormat.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{

// A million amounts as the hub and the damage numbers show them: from small change to values
// deep in the suffix ladder, negatives and fractions included.
std::vector<double> MakeValues()
{
    // The fixed seed gives the same engine sequence on every run.
    std::mt19937_64 random(20260101u);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-2, 60);
    std::vector<double> values(1000000);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        // Exponents run from -2 to 60, so magnitudes start at 0.01 and stay below about 1e61.
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        // Indexes 0, 10, 20 and so on turn negative, 100,000 of the million.
        values[i] = i % 10 == 0 ? -value : value;
    }
    return values;
}

const std::vector<double>& Values()
{
    // Built on the first call, which both benchmarks make before their timed loop.
    static const std::vector<double> values = MakeValues();
    return values;
}

void BM_GetDoubleString_Text(benchmark::State& state)
{
    const std::vector<double>& values = Values();
    for (auto _ : state)
    {
        std::size_t length = 0;
        for (const double value : values)
            length += GameMath::GetDoubleString(value).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_GetDoubleString_Text)->Unit(benchmark::kMillisecond);

void BM_GetDoubleString_Builder(benchmark::State& state)
{
    const std::vector<double>& values = Values();
    std::string builder;
    builder.reserve(64);
    for (auto _ : state)
    {
        std::size_t length = 0;
        for (const double value : values)
        {
            // Empties the text left by the previous value while the one string object serves the
            // whole run.
            builder.clear();
            length += GameMath::GetDoubleString(value, builder, true).size();
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_GetDoubleString_Builder)->Unit(benchmark::kMillisecond);

} // namespace
