// One stored-settings write of a 20 KB record (committed and synced), one read, a write followed
// by a flush, and a queued write (the main thread's share; the writer thread commits it).
#include "engine/storage/StoredSettings.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

namespace
{

// Builds JSON-shaped text of exactly size bytes: the opening is 64 characters, fill pads it to
// size - 2, and the closing quote and brace add the last two. For 20 * 1024 that is 20478 + 2 =
// 20480. The size must be at least 66, since a smaller one would cut into the opening.
std::string Record(std::size_t size, char fill)
{
    std::string text = R"({"Guid":"0123456789abcdef0123456789abcdef","Gems":1.5e12,"pad":")";
    text.resize(size - 2, fill);
    return text + "\"}";
}

// Stored settings in a temporary folder of their own, for one benchmark.
struct BenchStore
{
    // Declared before settings so that it is destroyed after them, and the folder outlives the
    // open file.
    testing_support::TempFolder folder{"bench-storage"};
    engine::StoredSettings settings;

    // On failure the run is marked as skipped, and the caller has to return before its timed loop.
    bool Open(benchmark::State& state)
    {
        if (settings.Open(folder.Path() / "settings.db")) return true;
        state.SkipWithError("cannot open the stored settings");
        return false;
    }
};

void BM_StoredSettingsSet20KB(benchmark::State& state)
{
    BenchStore store;
    if (!store.Open(state)) return;
    engine::StoredSettings& settings = store.settings;
    const std::string values[2] = {Record(20 * 1024, 'a'), Record(20 * 1024, 'b')};
    // Flips 1, 0, 1, so the first write stores values[1].
    int i = 0;
    for (auto _ : state)
    {
        // Alternate values so each write really changes the stored record.
        if (!settings.SetString("getUserInfo/0123456789abcdef0123456789abcdef/1", values[i ^= 1]))
            state.SkipWithError("set failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(values[0].size()));
}
BENCHMARK(BM_StoredSettingsSet20KB)->Unit(benchmark::kMicrosecond);

void BM_StoredSettingsSetAndFlush20KB(benchmark::State& state)
{
    BenchStore store;
    if (!store.Open(state)) return;
    engine::StoredSettings& settings = store.settings;
    const std::string values[2] = {Record(20 * 1024, 'a'), Record(20 * 1024, 'b')};
    int i = 0;
    for (auto _ : state)
    {
        if (!settings.SetString("getUserInfo/0123456789abcdef0123456789abcdef/1", values[i ^= 1]))
            state.SkipWithError("set failed");
        // Inside the timed part, so the gap to the plain write benchmark is what the flush adds.
        settings.Flush();
    }
}
BENCHMARK(BM_StoredSettingsSetAndFlush20KB)->Unit(benchmark::kMicrosecond);

void BM_StoredSettingsQueue20KB(benchmark::State& state)
{
    BenchStore store;
    if (!store.Open(state)) return;
    engine::StoredSettings& settings = store.settings;
    const std::string values[2] = {Record(20 * 1024, 'a'), Record(20 * 1024, 'b')};
    int i = 0;
    for (auto _ : state)
    {
        if (!settings.QueueString("getUserInfo/0123456789abcdef0123456789abcdef/1", values[i ^= 1]))
            state.SkipWithError("queue failed");
        // The wait stays off the clock, and it drains the queue so that no iteration pays for the
        // one before.
        state.PauseTiming();
        settings.WaitCommitted();
        state.ResumeTiming();
    }
    // The commit happens after QueueString has returned, so its failures are read from this
    // counter once the last wait is over.
    if (settings.FailedWrites() != 0) state.SkipWithError("a queued write failed");
}
BENCHMARK(BM_StoredSettingsQueue20KB)->Unit(benchmark::kMicrosecond);

void BM_StoredSettingsGet20KB(benchmark::State& state)
{
    const testing_support::TempFolder folder("bench-storage");
    engine::StoredSettings settings;
    const std::string key = "getUserInfo/0123456789abcdef0123456789abcdef/1";
    // The short circuit keeps SetString from running on settings that did not open. This one
    // record serves every read.
    if (!settings.Open(folder.Path() / "settings.db") || !settings.SetString(key, Record(20 * 1024, 'a')))
    {
        state.SkipWithError("cannot prepare the stored settings");
        return;
    }
    for (auto _ : state)
    {
        std::string value = settings.GetString(key);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_StoredSettingsGet20KB)->Unit(benchmark::kMicrosecond);

} // namespace
