// The whole game over a long headless run: a new or a late-game player (map 170, every feature
// open, full inventories) fights on the fast-forward for the given game-hours (24 by default;
// BENCH_SOAK_HOURS sets another), with every screen toured by taps at the start and after every
// game-hour, or without the tour. Reports the fast-forward ratio (game time over the wall time of
// the play, the boot left out), the wall time, the peak memory, the resident memory
// (as it is, and once the allocator gave back its free pages) and the heap in use after the first
// hour and at the end, their growth after the first hour in percent (goal: at most 1), the content
// addresses, scene objects and kB of stored records held then, the errors logged and the tour's
// faults (both goal 0). The fast-forward queues a save pass many times a wall-second, so the
// untrimmed figure follows the allocator's high-water mark of the save queue.
#include "BootedGame.h"

#include "app/ScreenTour.h"
#include "engine/content/Catalog.h"
#include "engine/content/ContentSystem.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/DrawList.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UIWalker.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace
{

// A number of /proc/self/status ("Threads:", or a size in kB).
double StatusValue(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix(key);
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size()));
    return 0.0;
}

// A size of /proc/self/status in MB ("VmRSS:", "VmHWM:").
double StatusMb(const char* key)
{
    return StatusValue(key) / 1024.0;
}

// The heap the program holds in use, in MB, large blocks mapped on their own included: growth here
// is the game's, not the allocator's.
double HeapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The player's stored records, in kB of text: they grow with what the player gained, and each is
// held in memory too (the record, its last saved text).
double RecordsKb()
{
    std::size_t bytes = 0;
    for (int kind = 1; kind <= 21; ++kind)
    {
        const std::string key = GameHelper::GetGetUrl(static_cast<GameEnum::NetType>(kind));
        if (engine::StoredSettings::Main().HasKey(key))
            bytes += engine::StoredSettings::Main().GetString(key).size();
    }
    return static_cast<double>(bytes) / 1024.0;
}

// The content addresses loaded and held now: a step in memory that comes with new ones is content
// the player reached (a new map's monsters), not growth.
int CachedContent()
{
    int cached = 0;
    for (const std::string& address : engine::ContentSystem::GetCatalog().Addresses())
        if (engine::ContentSystem::IsCached(address)) ++cached;
    return cached;
}

void BM_GameSoak(benchmark::State& state)
{
    const char* set = std::getenv("BENCH_SOAK_HOURS");
    const int hours = set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : 24;
    const bool lateGame = state.range(0) != 0;
    const bool toured = state.range(1) != 0;
    for (auto _ : state)
    {
        const auto started = std::chrono::steady_clock::now();
        bench_support::BootedGame game(lateGame);
        if (!game.Booted())
        {
            state.SkipWithError("the game did not boot into play");
            return;
        }
        int errors = 0;
        const engine::Log::Sink console = engine::Log::SetSink(
            [&errors](engine::LogLevel level, std::string_view text)
            {
                if (level != engine::LogLevel::Error) return;
                ++errors;
                std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
            });
        game.App().Backend().SetFrameTime(tour::FastForwardFrame);
        tour::ScreenTour tour(game.App());
        if (toured) tour.Run();
        const auto playStarted = std::chrono::steady_clock::now();
        double first = 0.0;
        double largest = 0.0;
        double last = 0.0;
        double heapFirst = 0.0;
        double heapLast = 0.0;
        int contentFirst = 0;
        double trimmedFirst = 0.0;
        double trimmedLast = 0.0;
        int contentLast = 0;
        for (int hour = 1; hour <= hours; ++hour)
        {
            tour.Play(3600.0);
            if (toured) tour.Run();
            last = StatusMb("VmRSS:");
            // The same once the allocator gave back the free pages it keeps: what is left is held.
            malloc_trim(0);
            const double trimmed = StatusMb("VmRSS:");
            if (hour == 1) trimmedFirst = trimmed;
            trimmedLast = trimmed;
            heapLast = HeapInUseMb();
            contentLast = CachedContent();
            if (hour == 1)
            {
                first = largest = last;
                heapFirst = heapLast;
                contentFirst = contentLast;
            }
            if (last > largest) largest = last;
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::fprintf(
                stderr,
                "hour %d: %.1f MB resident (%.1f once trimmed: %.1f anonymous, %.1f files), %.1f MB "
                "heap in use, %.0f threads, %d content addresses held, %zu objects, %.1f kB of records, "
                "%.0f s wall, %d errors, %zu tour faults\n",
                hour, last, trimmedLast, StatusMb("RssAnon:"), StatusMb("RssFile:"), heapLast,
                StatusValue("Threads:"), contentLast, engine::Runtime::ObjectCount(), RecordsKb(), wall,
                errors, tour.Faults().size());
        }
        for (const std::string& fault : tour.Faults())
            std::fprintf(stderr, "tour: %s\n", fault.c_str());
        const auto list = [](const char* what, const std::set<std::string>& names)
        {
            std::fprintf(stderr, "%s:", what);
            for (const std::string& name : names)
                std::fprintf(stderr, " %s", name.c_str());
            std::fprintf(stderr, "\n");
        };
        list("opened by tap", tour.ByTap());
        list("opened by class", tour.ByClass());
        engine::Log::SetSink(console);
        const double played =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - playStarted).count();
        state.counters["ff_ratio"] = played > 0.0 ? 3600.0 * hours / played : 0.0;
        state.counters["play_wall_s"] = played;
        state.counters["wall_s"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.counters["peak_mb"] = StatusMb("VmHWM:");
        state.counters["rss_hour1_mb"] = first;
        state.counters["rss_end_mb"] = last;
        state.counters["rss_max_after1_mb"] = largest;
        state.counters["growth_pct"] = first > 0.0 ? 100.0 * (last - first) / first : 0.0;
        state.counters["growth_max_pct"] = first > 0.0 ? 100.0 * (largest - first) / first : 0.0;
        state.counters["rss_trimmed_hour1_mb"] = trimmedFirst;
        state.counters["rss_trimmed_end_mb"] = trimmedLast;
        state.counters["heap_hour1_mb"] = heapFirst;
        state.counters["heap_end_mb"] = heapLast;
        state.counters["heap_growth_pct"] =
            heapFirst > 0.0 ? 100.0 * (heapLast - heapFirst) / heapFirst : 0.0;
        state.counters["records_end_kb"] = RecordsKb();
        state.counters["objects_end"] = static_cast<double>(engine::Runtime::ObjectCount());
        state.counters["content_hour1"] = contentFirst;
        state.counters["content_end"] = contentLast;
        state.counters["game_hours"] = hours;
        state.counters["errors"] = errors;
        state.counters["tour_faults"] = static_cast<double>(tour.Faults().size());
        state.counters["screens"] = static_cast<double>(tour.Visited().size());
    }
}
// One headless fast-forward frame of the booted game (the late-game player in play, the hub
// open), with nothing presenting the draw list (built only when read) or with a presenter counted
// (built every frame, as under the window).
void BM_HeadlessFrame(benchmark::State& state)
{
    const bool presented = state.range(0) != 0;
    bench_support::BootedGame game(true);
    if (!game.Booted())
    {
        state.SkipWithError("the game did not boot into play");
        return;
    }
    game.App().Backend().SetFrameTime(tour::FastForwardFrame);
    if (presented) engine::DrawList::AddPresenter();
    game.Frames(240);
    // Counts next to the time: the machine may be busy, the number of walks and layouts is not.
    const std::uint64_t walksBefore = engine::UIWalker::WalkCount();
    const std::uint64_t layoutsBefore = engine::LayoutPass::RunCount();
    std::int64_t frames = 0;
    // What the frames' walks went through themselves and took over from the walk before.
    std::uint64_t walked = 0;
    std::uint64_t takenOver = 0;
    for (auto _ : state)
    {
        const std::uint64_t walks = engine::UIWalker::WalkCount();
        game.Frames(1);
        ++frames;
        if (engine::UIWalker::WalkCount() != walks)
        {
            walked += engine::UIWalker::LastWalkVisits();
            takenOver += engine::UIWalker::LastWalkTakenOver();
        }
    }
    const double perFrame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0.0;
    state.counters["walks_per_frame"] =
        static_cast<double>(engine::UIWalker::WalkCount() - walksBefore) * perFrame;
    state.counters["objects_walked_per_frame"] = static_cast<double>(walked) * perFrame;
    state.counters["objects_taken_over_per_frame"] = static_cast<double>(takenOver) * perFrame;
    state.counters["layouts_per_frame"] =
        static_cast<double>(engine::LayoutPass::RunCount() - layoutsBefore) * perFrame;
    if (presented) engine::DrawList::RemovePresenter();
    state.counters["draw_items"] = static_cast<double>(engine::DrawList::Current().Size());
    state.counters["ui_elements"] = static_cast<double>(engine::UIWalker::LastWalk().size());
}
BENCHMARK(BM_HeadlessFrame)
    ->ArgName("presenter")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(4000)
    ->Unit(benchmark::kMicrosecond);

// late: 0 a new player, 1 the late-game one; tour: 1 every screen toured each game-hour.
BENCHMARK(BM_GameSoak)
    ->ArgNames({"late", "tour"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
