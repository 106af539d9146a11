/*
 * Lets a test drive the soft guide by hand: Set and Clear store the new state before they fire the
 * signal, so a listener that reads the task inside its callback sees the new one.
 */
#pragma once

#include "engine/core/Signal.h"
#include "ui/guide/ISoftGuideMainTaskSource.h"

#include <cstdint>
#include <optional>

namespace guide_test
{

// The main-task manager in small: one current task, and the change notification.
class FakeMainTasks final : public ISoftGuideMainTaskSource
{
public:
    std::optional<MainTask> SoftGuideMainTask() const override { return m_Task; }
    engine::Sink<>& SoftGuideChangeEvent() override { return m_Change; }

    void Set(std::int32_t id, bool finish)
    {
        m_Task = MainTask{id, finish};
        m_Change.Invoke();
    }
    void Clear()
    {
        m_Task.reset();
        m_Change.Invoke();
    }
    // Fires with the task unchanged.
    void Notify() { m_Change.Invoke(); }

private:
    std::optional<MainTask> m_Task;
    engine::Signal<FakeMainTasks> m_Change;
};

} // namespace guide_test
