#pragma once

#include "engine/backend/FrameClock.h"
#include "engine/backend/IBackend.h"
#include "engine/core/Math.h"
#include "engine/input/IInputSink.h"
#include "engine/input/Keyboard.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace engine
{

// The main loop with no window: each frame lasts a fixed time (1/60 s by default), an
// installed VirtualClockSource is moved on by that time, the next step of the touch script is
// handed to the input sink, then Runtime::Frame runs. Publishes its screen size to Screen.
class HeadlessBackend final : public IBackend
{
public:
    static constexpr float DefaultFrameTime = 1.0f / 60.0f;

    HeadlessBackend(int width = 1080, int height = 1920);

    int ScreenWidth() const override { return m_Width; }
    int ScreenHeight() const override { return m_Height; }
    void SetScreenSize(int width, int height);
    void RunFrame() override;
    bool QuitRequested() const override { return m_Quit; }
    void RequestQuit() override { m_Quit = true; }
    void SetInputSink(IInputSink* sink) override { m_Sink = sink; }

    float FrameTime() const { return m_FrameTime; }
    // Positive seconds; anything else is refused with a logged error.
    void SetFrameTime(float seconds);

    // Runs n frames (fewer when quit is requested); returns the number run.
    int RunFrames(int count);
    // Runs as many frames as cover `seconds` of frame time (rounded up).
    int RunSeconds(double seconds);
    // Runs frames until `condition` holds (checked before each frame) or maxFrames have run or
    // quit is requested; true when the condition held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    std::int64_t FramesRun() const { return m_FramesRun; }

    // Touch script: each step is handed to the sink in a frame of its own, in order.
    void QueueTouch(const PointerSample& sample);
    // Several samples in one frame (more than one finger).
    void QueueTouches(std::vector<PointerSample> samples);
    // Down, then up a frame later, at one point.
    void Tap(float x, float y, int pointerId = 0);
    // Down at `from`, `frames` moves ending at `to` (at least one), then up at `to`.
    void Drag(Vector2 from, Vector2 to, int frames, int pointerId = 0);
    std::size_t PendingTouchSteps() const { return m_Script.size(); }
    void ClearTouches() { m_Script.clear(); }
    // The key goes down in the next frame and up in the one after.
    void PressKey(KeyCode key);

private:
    int m_Width;
    int m_Height;
    float m_FrameTime = DefaultFrameTime;
    bool m_Quit = false;
    std::int64_t m_FramesRun = 0;
    FrameClock m_Clock;
    IInputSink* m_Sink = nullptr;
    std::vector<KeyCode> m_KeysDown;
    std::vector<KeyCode> m_KeysUp;
    std::deque<std::vector<PointerSample>> m_Script;
};

} // namespace engine
