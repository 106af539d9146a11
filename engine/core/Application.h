#pragma once

#include "engine/core/Signal.h"

namespace engine
{

// The running program as the game sees it: its own request to quit, and the notices the
// platform gives when the program is paused (minimised, sent to the background), gains or
// loses focus, or is about to end. Backends and the program's main loop raise them; the game
// subscribes (saving on the way out, pausing services).
class Application
{
public:
    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    // Raised once per run when the program is about to end (window closed, SIGINT / SIGTERM,
    // Quit), while everything still works.
    static Signal<Application>& Quitting();
    // true when the program is paused (minimised, hidden, in the background), false when it
    // comes back. Raised only on a change.
    static Signal<Application, bool>& PauseChanged();
    // true when the window gains the input focus, false when it loses it. Raised on a change.
    static Signal<Application, bool>& FocusChanged();

    static bool IsPaused();
    static bool IsFocused();

    // Set by the game while it loads into play: the backend runs frames back to back meanwhile,
    // so work done a step a frame is not held to the frame rate.
    static void SetLoading(bool loading);
    static bool IsLoading();

    // For backends and the main loop. A handler that throws is logged; the others still run.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    // Raises Quitting the first time only; later calls do nothing.
    static void NotifyQuitting();
    static bool HasQuit();

    // Back to a fresh start: no handlers, not paused, focused, no quit (tests).
    static void Reset();
};

} // namespace engine
