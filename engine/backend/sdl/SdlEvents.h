#pragma once

#include "engine/input/IInputSink.h"

#include <vector>

union SDL_Event;

namespace engine
{

class SdlWindow;

// Turns the window's SDL events into what the game sees: the left mouse button as one finger
// (pointer 0: down, moves while held, up; cancelled when the window loses focus mid-press),
// the letter and digit keys (to engine::Keyboard), quit, pause (minimised or hidden) and focus
// notices, resizes, and the window changes after which the last picture has to be shown again.
class SdlEvents
{
public:
    struct Frame
    {
        std::vector<PointerSample> pointers;
        bool quit = false;
        bool resized = false;
        // Exposed, shown, restored, resized or focus changed: present even if nothing changed.
        bool redraw = false;
    };

    explicit SdlEvents(const SdlWindow& window) : m_Window(window) {}

    // Takes every queued event into `frame` (which may hold events taken earlier). Pause and
    // focus changes go to engine::Application at once.
    void Poll(Frame& frame);
    // Handles one event (Poll's step; also for tests that make events themselves).
    void Handle(const SDL_Event& event, Frame& frame);

    bool PointerDown() const { return m_Down; }

private:
    const SdlWindow& m_Window;
    bool m_Down = false;
    Vector2 m_Last;
};

} // namespace engine
