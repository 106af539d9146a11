/*
 * Connects the engine's component callbacks to the game world. Awake sets the seed, frame rate and
 * screen figures, then creates the world and runs the stored start-up composition on it; Start
 * enters the first state. The three tick methods each have their own counter and pass through
 * Forward, which decides whether the world is ticked. SetStartUp has to run before Awake, which
 * reads the composition.
 */
#include "core/world/GameEntry.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include <cmath>
#include <cstdint>

namespace LumoFrameWork
{
namespace
{

WorldStartUp& StartUp()
{
    static WorldStartUp startUp;
    return startUp;
}

// Local time in 100-nanosecond ticks since 0001-01-01, the seed the random generator gets.
std::uint32_t LocalTicksSeed()
{
    constexpr std::uint64_t kTicksToUnixEpoch = 621355968000000000ULL;
    const std::int64_t utcMs = engine::Clock::UtcMilliseconds();
    const std::int64_t localMs = utcMs + engine::Clock::ToLocal(utcMs / 1000).utcOffsetSeconds * 1000;
    const std::uint64_t ticks = kTicksToUnixEpoch + static_cast<std::uint64_t>(localMs) * 10000ULL;
    // Keeps the low 32 bits, which wrap about every 429 seconds; seeds taken one millisecond apart
    // differ by 10000.
    return static_cast<std::uint32_t>(ticks);
}

} // namespace

GameEntry::GameEntry() = default;

GameEntry::~GameEntry()
{
    // Guarded so that a newer entry's pointer is not cleared.
    if (s_Instance == this) s_Instance = nullptr;
}

void GameEntry::SetStartUp(WorldStartUp startUp)
{
    StartUp() = std::move(startUp);
}

void GameEntry::Awake()
{
    s_Instance = this;
    // Counters start full, so the first engine frame is already forwarded.
    UpdateFrameCount = FrameCount;
    LateUpdateFrameCount = FrameCount;
    FixedUpdateFrameCount = FrameCount;

    engine::Random::Seed(LocalTicksSeed());
    // 60 frames a second; the engine layer has no vertical sync, background or physics settings.
    engine::Time::SetTargetFrameRate(60);

    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // The screen figures are set before the world is built, so the start-up composition can read
    // them. A 1080 by 1920 screen gives a ratio of 1 and a maximum distance of about 12.01.
    s_CurScreenPixel = engine::Vector2{width, height};
    s_MaxDistance =
        std::sqrt((width / 2.0f) * (width / 2.0f) + (height / 2.0f) * (height / 2.0f)) * 0.01f + 1.0f;
    s_ScreenRatio = height > 0.0f ? width / height / 0.5625f : 0.0f;

    m_GameWorld = std::make_unique<LumoFrameWork::GameWorld>();
    m_GameWorld->StartWorld(StartUp());
}

void GameEntry::Start()
{
    if (!m_GameWorld) return;
    if (StartUp().EnterFirstState)
        StartUp().EnterFirstState(*m_GameWorld);
    else
        engine::Log::Error("GameEntry.Start: no first state in the start-up composition");
}

// With FrameCount 3 the counter starts at 3, so frames 1, 4 and 7 are forwarded; a FrameCount of 1
// or less forwards every frame.
bool GameEntry::Forward(int& counter) const
{
    ++counter;
    if (counter < FrameCount) return false;
    counter = 0;
    return true;
}

void GameEntry::Update()
{
    if (Forward(UpdateFrameCount) && m_GameWorld) m_GameWorld->Update();
}

void GameEntry::LateUpdate()
{
    if (Forward(LateUpdateFrameCount) && m_GameWorld) m_GameWorld->LateUpdate();
}

void GameEntry::FixedUpdate()
{
    if (Forward(FixedUpdateFrameCount) && m_GameWorld) m_GameWorld->FixedUpdate();
}

void GameEntry::OnDestroy()
{
    // The managers hold subscriptions to the global events: dispose them before they are freed.
    if (m_GameWorld) m_GameWorld->Dispose();
    m_GameWorld.reset();
    // Cleared last, so Instance() still answers while the managers are being disposed.
    if (s_Instance == this) s_Instance = nullptr;
}

} // namespace LumoFrameWork
