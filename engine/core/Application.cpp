/*
 * Holds the program's run state and tells subscribers when it changes. Every accessor and notifier
 * works on one shared state object. Quit only sets a flag for the main loop to poll; handlers run
 * when NotifyQuitting is called. Each notifier stores the new state before raising its signal, so
 * a handler that queries Application sees the new value.
 */
#include "engine/core/Application.h"

#include "engine/core/Clock.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace engine
{
namespace
{

struct ApplicationState
{
    Signal<Application> quitting;
    Signal<Application, bool> pauseChanged;
    Signal<Application, bool> focusChanged;
    bool quitRequested = false;
    bool quitRaised = false;
    bool paused = false;
    bool focused = true;
    bool loading = false;
};

// Built on first use, so code running during static initialisation can already subscribe.
ApplicationState& State()
{
    static ApplicationState state;
    return state;
}

template <class... Args>
void RaiseIsolated(const HandlerList<Args...>& list, const char* name, const Args&... args)
{
    // Iterates over a copy, so handlers may subscribe or unsubscribe meanwhile; one added now
    // waits for the next raise.
    for (const auto& handler : list.Snapshot())
    {
        Exceptions::RunLogged([&] { handler(args...); },
                              [name] { return std::string("Application: a ") + name + " handler threw"; });
    }
}

} // namespace

void Application::Quit()
{
    State().quitRequested = true;
}

bool Application::IsQuitRequested()
{
    return State().quitRequested;
}

Signal<Application>& Application::Quitting()
{
    return State().quitting;
}

Signal<Application, bool>& Application::PauseChanged()
{
    return State().pauseChanged;
}

Signal<Application, bool>& Application::FocusChanged()
{
    return State().focusChanged;
}

bool Application::IsPaused()
{
    return State().paused;
}

bool Application::IsFocused()
{
    return State().focused;
}

void Application::SetLoading(bool loading)
{
    State().loading = loading;
}

bool Application::IsLoading()
{
    return State().loading;
}

void Application::NotifyPause(bool paused)
{
    ApplicationState& state = State();
    // Repeated notices stop here: pausing twice raises once.
    if (state.paused == paused) return;
    state.paused = paused;
    // The device's zone may have changed while the program was away.
    if (!paused) Clock::ReloadTimeZone();
    RaiseIsolated(state.pauseChanged.Handlers(), "pause", paused);
}

void Application::NotifyFocus(bool focused)
{
    ApplicationState& state = State();
    if (state.focused == focused) return;
    state.focused = focused;
    RaiseIsolated(state.focusChanged.Handlers(), "focus", focused);
}

void Application::NotifyQuitting()
{
    ApplicationState& state = State();
    if (state.quitRaised) return;
    // Set before the handlers run, so a handler that calls NotifyQuitting again returns at once
    // instead of recursing.
    state.quitRaised = true;
    state.quitRequested = true;
    RaiseIsolated(state.quitting.Handlers(), "quit");
}

bool Application::HasQuit()
{
    return State().quitRaised;
}

void Application::Reset()
{
    // Assigned in place, so signal references handed out earlier still refer to the current state.
    State() = ApplicationState{};
}

} // namespace engine
