/*
 * Steps the engine one fixed-length frame at a time, driven by calls instead of a window. The
 * queue methods only record touches and keys; RunFrame takes one touch step off the script,
 * applies the key changes and then runs the engine frame. RunFrames, RunSeconds and RunUntil are
 * loops over RunFrame that stop once quit is requested.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace engine
{

// The defaults are set first because a refused size keeps whatever the members hold.
HeadlessBackend::HeadlessBackend(int width, int height)
    : m_Width(Screen::DefaultWidth), m_Height(Screen::DefaultHeight)
{
    SetScreenSize(width, height);
    Screen::SetSize(m_Width, m_Height);
}

void HeadlessBackend::SetScreenSize(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        Log::Error("HeadlessBackend::SetScreenSize: " + std::to_string(width) + " x " +
                   std::to_string(height) + " is not a screen size; kept " + std::to_string(m_Width) + " x " +
                   std::to_string(m_Height));
        return;
    }
    m_Width = width;
    m_Height = height;
    Screen::SetSize(width, height);
}

void HeadlessBackend::SetFrameTime(float seconds)
{
    // Written as a negation so that NaN, which fails any > test, is refused too.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
    {
        Log::Error("HeadlessBackend::SetFrameTime: " + std::to_string(seconds) +
                   " is not a frame time; kept " + std::to_string(m_FrameTime));
        return;
    }
    m_FrameTime = seconds;
}

void HeadlessBackend::RunFrame()
{
    m_Clock.Advance(m_FrameTime);
    if (!m_Script.empty())
    {
        // The step leaves the queue before delivery, so a sink that queues or clears touches does
        // not disturb this loop.
        const std::vector<PointerSample> step = std::move(m_Script.front());
        m_Script.pop_front();
        if (m_Sink != nullptr)
        {
            for (const PointerSample& sample : step)
            {
                Exceptions::RunLogged([&] { m_Sink->OnPointer(sample); },
                                      "HeadlessBackend: the input sink threw");
            }
        }
    }
    // Releases come before presses, so a key queued in two successive frames goes up and then down
    // again.
    for (KeyCode key : std::exchange(m_KeysUp, {}))
        Keyboard::Release(key);
    for (KeyCode key : m_KeysDown)
        Keyboard::Press(key);
    m_KeysUp = std::exchange(m_KeysDown, {});
    Runtime::Frame(m_FrameTime);
    ++m_FramesRun;
}

int HeadlessBackend::RunFrames(int count)
{
    int run = 0;
    while (run < count && !m_Quit)
    {
        RunFrame();
        ++run;
    }
    return run;
}

int HeadlessBackend::RunSeconds(double seconds)
{
    if (!(seconds > 0.0)) return 0;
    // The 1e-6 absorbs float error: with 0.7f frames, 2.1 s divides to about 3.00000005, which
    // must give 3 frames and not 4.
    const double frames = std::ceil(seconds / static_cast<double>(m_FrameTime) - 1e-6);
    return RunFrames(static_cast<int>(frames));
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& condition, int maxFrames)
{
    if (!condition)
    {
        Log::Error("HeadlessBackend::RunUntil: no condition");
        return false;
    }
    for (int i = 0; i < maxFrames; ++i)
    {
        if (condition()) return true;
        if (m_Quit) return false;
        RunFrame();
    }
    // One last check, for a condition met by the final frame.
    return condition();
}

void HeadlessBackend::PressKey(KeyCode key)
{
    m_KeysDown.push_back(key);
}

void HeadlessBackend::QueueTouch(const PointerSample& sample)
{
    m_Script.push_back({sample});
}

void HeadlessBackend::QueueTouches(std::vector<PointerSample> samples)
{
    m_Script.push_back(std::move(samples));
}

void HeadlessBackend::Tap(float x, float y, int pointerId)
{
    QueueTouch({pointerId, PointerPhase::Down, {x, y}});
    QueueTouch({pointerId, PointerPhase::Up, {x, y}});
}

void HeadlessBackend::Drag(Vector2 from, Vector2 to, int frames, int pointerId)
{
    // Also keeps the division below from dividing by zero.
    if (frames < 1) frames = 1;
    QueueTouch({pointerId, PointerPhase::Down, from});
    for (int i = 1; i <= frames; ++i)
        QueueTouch({pointerId, PointerPhase::Move,
                    Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames))});
    QueueTouch({pointerId, PointerPhase::Up, to});
}

} // namespace engine
