// Memory over a long headless run of the whole game on the fast-forward: a new player fights for
// the given game-hours (24 by default; BENCH_SOAK_HOURS sets another), and the resident memory is
// read at every game-hour. Reports the memory after the first hour, at the end, the largest hour
// and the growth after the first hour in percent (goal: at most 1).
#include "BootedGame.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

namespace
{

double ResidentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

void BM_GameSoak(benchmark::State& state)
{
    const char* set = std::getenv("BENCH_SOAK_HOURS");
    const int hours = set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : 24;
    for (auto _ : state)
    {
        bench_support::BootedGame game(false);
        if (!game.Booted())
        {
            state.SkipWithError("the game did not boot into play");
            return;
        }
        double first = 0.0;
        double largest = 0.0;
        double last = 0.0;
        for (int hour = 1; hour <= hours; ++hour)
        {
            game.Seconds(3600.0);
            last = ResidentMb();
            if (hour == 1) first = largest = last;
            if (last > largest) largest = last;
            std::fprintf(stderr, "hour %d: %.1f MB\n", hour, last);
        }
        state.counters["rss_hour1_mb"] = first;
        state.counters["rss_end_mb"] = last;
        state.counters["rss_max_after1_mb"] = largest;
        state.counters["growth_pct"] = first > 0.0 ? 100.0 * (largest - first) / first : 0.0;
        state.counters["game_hours"] = hours;
    }
}
BENCHMARK(BM_GameSoak)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
