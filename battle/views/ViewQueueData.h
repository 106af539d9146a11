#pragma once

#include "engine/core/Action.h"

#include <deque>
#include <memory>

// One queued view task; the stage runs the head of its queue, one task at a time.
class ViewQueueData
{
public:
    using ExecuteAction = engine::Action<engine::Action<>>;

    explicit ViewQueueData(ExecuteAction action = {});

    bool Executing() const { return m_State->executing; }
    bool Executed() const { return m_State->executed; }

    // Starts the task; it reports its end through the callback it is given (a callback that
    // outlives the task does nothing). A task without an action would block the queue for
    // ever, so it ends at once (logged).
    void Execute();

    // One drain of a queue of tasks, once per frame: a finished head is removed and its
    // successor started; a running head waits.
    static void Drain(std::deque<std::shared_ptr<ViewQueueData>>& queue);

    ExecuteAction executeAction;

private:
    struct State
    {
        bool executing = false;
        bool executed = false;
    };
    std::shared_ptr<State> m_State = std::make_shared<State>();
};
