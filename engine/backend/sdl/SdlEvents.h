#pragma once

#include "engine/input/IInputSink.h"

#include <vector>

union SDL_Event;

namespace engine
{

class SdlWindow;

// Turns the window's SDL events into what the game sees: the left mouse button as one finger
// (pointer 0: down, moves while held, up; cancelled when the window loses focus mid-press),
// quit, pause (minimised or hidden) and focus notices, and resizes.
class SdlEvents
{
public:
    struct Frame
    {
        std::vector<PointerSample> pointers;
        bool quit = false;
        bool resized = false;
    };

    explicit SdlEvents(const SdlWindow& window) : m_Window(window) {}

    // Takes every queued event. Pause and focus changes go to engine::Application at once.
    Frame Poll();
    // Handles one event (Poll's step; also for tests that make events themselves).
    void Handle(const SDL_Event& event, Frame& frame);

    bool PointerDown() const { return m_Down; }

private:
    const SdlWindow& m_Window;
    bool m_Down = false;
    Vector2 m_Last;
};

} // namespace engine
