#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "support/TempFolder.h"
#include "support/VirtualClock.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace testing_support
{

// A headless engine for one test: a fresh temporary data folder (made current), a virtual
// clock, a seeded random source, a headless backend and a clean engine (Runtime::ResetAll).
// On destruction the engine is reset again, the previous data folder restored and the folder
// removed. The game's own statics are GameRunReset.h's.
class HeadlessApp
{
public:
    explicit HeadlessApp(std::uint32_t seed = 12345, std::int64_t utcSeconds = 1767225600,
                         const char* timeZone = nullptr);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    const std::filesystem::path& DataDir() const { return m_DataDir.Path(); }
    engine::HeadlessBackend& Backend() { return m_Backend; }
    VirtualClock& Clock() { return m_Clock; }

    int RunFrames(int count) { return m_Backend.RunFrames(count); }
    int RunSeconds(double seconds) { return m_Backend.RunSeconds(seconds); }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        return m_Backend.RunUntil(condition, maxFrames);
    }

private:
    std::filesystem::path m_PreviousDataDir;
    TempFolder m_DataDir{"idlebattle-test"};
    VirtualClock m_Clock;
    SeededRandom m_Random;
    engine::HeadlessBackend m_Backend;
};

} // namespace testing_support
