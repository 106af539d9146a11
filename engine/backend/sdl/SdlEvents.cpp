/*
 * Empties SDL's event queue and sorts each event into one of two routes. Pointer samples and the
 * quit, resize and redraw flags gather in the caller's Frame, while pause, focus and key changes
 * go straight to Application and Keyboard. The held button and its last position live on between
 * calls, so a press may span many frames.
 */
#include "engine/backend/sdl/SdlEvents.h"

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Application.h"
#include "engine/input/Keyboard.h"

#include <SDL.h>

namespace engine
{

void SdlEvents::Poll(Frame& frame)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Handle(event, frame);
}

void SdlEvents::Handle(const SDL_Event& event, Frame& frame)
{
    switch (event.type)
    {
    case SDL_QUIT:
        // Flags are only raised here, never cleared; the caller has to start with a fresh Frame or
        // reset them.
        frame.quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        Application::NotifyPause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        Application::NotifyPause(false);
        break;
    case SDL_WINDOWEVENT:
        // Events of any other window are ignored.
        if (event.window.windowID != m_Window.Id()) break;
        // Two switches, because one event can need both: a restore asks for a redraw here and
        // updates the pause state below.
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            frame.redraw = true;
            break;
        default:
            break;
        }
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            frame.quit = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            frame.resized = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // By the window's state now, not the event's: making the renderer hides and shows the
            // window again, and a stale "hidden" read after the "shown" would pause the game for good.
            Application::NotifyPause(m_Window.Invisible());
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The cancel is recorded at the last known position and before the focus notice. With
            // m_Down cleared, a late button release is ignored instead of ending the press twice.
            if (m_Down)
            {
                // The finger's release will never come.
                m_Down = false;
                frame.pointers.push_back({0, PointerPhase::Cancel, m_Last});
            }
            Application::NotifyFocus(false);
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so holding a key gives a single press. The range keeps codes
        // that fit a char: 'a' is 97 and passes, while arrow and function keys have far larger
        // codes and are left out.
        if (event.key.repeat == 0 && event.key.keysym.sym >= 0 && event.key.keysym.sym < 128)
        {
            const KeyCode key = Keyboard::FromChar(static_cast<char>(event.key.keysym.sym));
            if (event.type == SDL_KEYDOWN)
                Keyboard::Press(key);
            else
                Keyboard::Release(key);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A second down without a release between them is ignored, so each Down is followed by one
        // Up or Cancel before the next.
        if (event.button.button == SDL_BUTTON_LEFT && !m_Down)
        {
            m_Down = true;
            m_Last = m_Window.ToScreen(event.button.x, event.button.y);
            frame.pointers.push_back({0, PointerPhase::Down, m_Last});
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only while the button is held, as a finger has no position when it is not
        // touching.
        if (m_Down)
        {
            m_Last = m_Window.ToScreen(event.motion.x, event.motion.y);
            frame.pointers.push_back({0, PointerPhase::Move, m_Last});
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // A release with no press on record, such as one after a cancel, yields no sample.
        if (event.button.button == SDL_BUTTON_LEFT && m_Down)
        {
            m_Down = false;
            m_Last = m_Window.ToScreen(event.button.x, event.button.y);
            frame.pointers.push_back({0, PointerPhase::Up, m_Last});
        }
        break;
    default:
        break;
    }
}

} // namespace engine
