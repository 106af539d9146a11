/*
 * Runs queued tasks one after another: Drain starts the head, the task's callback marks it
 * executed, and a later Drain removes it and starts the next in the same call.
 */
#include "battle/views/ViewQueueData.h"

#include "engine/core/Log.h"

ViewQueueData::ViewQueueData(ExecuteAction action) : executeAction(std::move(action)) {}

void ViewQueueData::Execute()
{
    // Set before the action runs, since the action may call back at once and clear it.
    m_State->executing = true;
    if (!executeAction)
    {
        engine::Log::Error("ViewQueueData.Execute: a view task without an action; it ends at once");
        m_State->executing = false;
        m_State->executed = true;
        return;
    }
    std::weak_ptr<State> weak = m_State;
    executeAction(
        [weak]
        {
            if (auto state = weak.lock())
            {
                state->executing = false;
                state->executed = true;
            }
        });
}

void ViewQueueData::Drain(std::deque<std::shared_ptr<ViewQueueData>>& queue)
{
    if (queue.empty()) return;
    std::shared_ptr<ViewQueueData> head = queue.front();
    if (head != nullptr && head->Executing()) return;
    if (head == nullptr || head->Executed())
    {
        queue.pop_front();
        // A null successor stays at the front until the next Drain removes it.
        if (queue.empty() || queue.front() == nullptr) return;
        head = queue.front();
    }
    head->Execute();
}
