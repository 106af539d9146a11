#pragma once

#include "core/states/State.h"
#include "engine/core/Action.h"
#include "engine/core/Routine.h"

#include <deque>

namespace LumoFrameWork
{

// Base of the game states. A state queues asynchronous preload steps; the queue starts them one
// at a time, at most one per frame, each step calling its done-callback when finished; when the
// queue is empty Execute runs, inside the last step's callback.
class GameState : public State
{
public:
    // A step receives the done-callback it must call exactly once.
    using PreloadStep = engine::Action<engine::Action<>>;

    // Starts a new, empty preload queue (the counters keep their values).
    void Entry() override;
    void Dispose() override;

    // The done-callback handed to every step.
    virtual void PreloadCbk();
    // The state's work once its queue is empty.
    virtual void Execute() = 0;

    // Steps started so far; the concrete states' progress bars read it.
    int index = 0;
    // A step has been started and has not called back yet.
    bool preloading = false;
    // The queue's length after the last AddPreload.
    int loadTotalCount = 0;

    std::size_t PendingPreloads() const { return preloads.size(); }

protected:
    // An absent step is refused with a logged error: it could never call back.
    void AddPreload(PreloadStep step);
    // Runs the queue; with an empty queue Execute runs at once.
    void PreLoad();

private:
    engine::Routine PreloadRoutine(unsigned run);

    std::deque<PreloadStep> preloads;
    // Each PreLoad starts a new run; a routine of an earlier run stops at its next pass.
    unsigned m_PreloadRun = 0;
};

} // namespace LumoFrameWork
