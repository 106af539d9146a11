#pragma once

#include "core/world/IDispose.h"
#include "core/world/IUpdate.h"
#include "engine/core/Signal.h"
#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace LumoFrameWork
{

// The game's clock and scheduler: scaled and unscaled game time, pause and time scale, delayed,
// repeating and duration tasks keyed by their callback, one-second ticks, the seconds left in
// the local day and the day-change event, and the calendar functions of the daily, weekly and
// monthly resets. Unix times are 64-bit here; records keep their 32-bit fields.
class Timer : public IUpdate, public IDispose
{
public:
    static constexpr bool MarkedSingle = true;
    static constexpr bool MarkedUpdate = true;

    using Callback = engine::Action<>;

    // One scheduled callback. Kept by the timer; callers may keep a Handle, which reports the
    // task gone once it has been removed. A callback made from an engine::Object (or through a
    // LifetimeGuard's Bind) does nothing once its owner is gone, so an owner destroyed with
    // tasks pending is never called; the task itself stays until removed or done.
    class TimeTask final : public engine::Object
    {
    public:
        TimeTask(float timeDelay, bool repeat, Callback timeTaskCallBack, bool executeNow = false,
                 bool ignorePause = false);
        // A duration task: fires every interval until the duration is used up.
        TimeTask(float duration, float interval, Callback timeTaskCallBack, bool executeNow,
                 bool ignorePause);

        // Time left until the next firing.
        float timeDelay = 0.0f;
        // The interval; the reload value after a repeating firing.
        float timeDelayOnly = 0.0f;
        bool repeat = false;
        bool pause = false;
        // Fire once at the moment the task is added (not while the timer is paused).
        bool executeNow = false;
        // Keeps running while the timer is paused.
        bool ignorePause = false;
        // Time budget left of a duration task.
        float Duration = 0.0f;

        const Callback& timeTaskCallBack() const { return m_Callback; }
        bool IsDuration() const { return m_IsDuration; }

    private:
        friend class Timer;
        Callback m_Callback;
        bool m_IsDuration = false;
    };

    static constexpr int Day2Seconds = 86400;

    Timer();
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Told the seconds left in the local day on every one-second tick.
    engine::Signal<Timer, int> OnToDayTimeRemainChangeEvent;
    // Run on every one-second tick, paused or not; the timer's own tick runs first.
    engine::Signal<Timer> OneSecondTickIgnorePauseListener;
    // Run on a one-second tick only while the timer is not paused.
    engine::Signal<Timer> OneSecondTickListener;

    float Time() const { return _time; }
    // The scaled frame time; battle units move and cooldowns run by it.
    float DeltaTime() const { return _deltaTime; }
    float TimeScale() const { return _scaleTime; }
    // Negative values are clamped to 0.
    void SetTimeScale(float value) { _scaleTime = value < 0.0f ? 0.0f : value; }
    float UnscaladeTime() const { return _unscaledTime; }
    int TodayRemainTime() const { return m_TodayRemainTime; }
    void SetTodayRemainTime(int value) { m_TodayRemainTime = value; }
    bool IsPaused() const { return _pause; }
    bool IsDisposed() const { return dispose; }
    // The monotonic clock in seconds.
    static float GetTime();

    void Pause(bool pause) { _pause = pause; }

    engine::Handle<TimeTask> AddTask(float timeDelay, bool repeat, Callback timeTaskCallback,
                                     bool excuteNow = false, bool ignorePause = false);
    engine::Handle<TimeTask> AddTask(float duration, float repeatInterval, Callback timeTaskCallback,
                                     bool excuteNow = false, bool ignorePause = false);
    engine::Handle<TimeTask> AddTask(std::shared_ptr<TimeTask> taskToAdd);

    // Look-ups take the first task whose callback equals the argument.
    engine::Handle<TimeTask> GetTask(const Callback& action) const;
    bool ContainsTask(const Callback& action) const;
    bool RemoveTask(const Callback& taskToRemove);
    // Removes every task whose callback equals the argument; how many there were.
    std::size_t RemoveAllTask(const Callback& taskToRemove);
    // Logs "没有找到该任务，暂停失败" when the callback has no task.
    bool PauseTask(const Callback& taskToRemove);
    // Logs "没有找到该任务，继续失败" when the callback has no task.
    bool ResumeTask(const Callback& taskToRemove);
    // Adds changeTime to the delay and the interval; the new delay, or 0 without a task.
    float ChangeTaskTime(float changeTime, const Callback& timeTaskCallback);
    // Runs the callback, sets delay and interval to changeTime, runs it again (not isolated).
    float ResetTaskTime(float changeTime, const Callback& timeTaskCallback);
    void ClearAllTask();
    std::size_t TaskCount() const { return taskList.size(); }

    void Update() override;
    void Dispose() override;

    // Calendar functions; "local" is the clock's time zone.
    static std::int64_t GetNowUnix();
    // Today's local midnight.
    static std::int64_t GetTodayRemainUnix();
    // The next local midnight (a calendar day on, so DST days have their real length).
    static std::int64_t GetTomorrowZeroUnix();
    // Seconds until the next local midnight.
    static int GetTodayRemainSconds();
    // Local midnight of the first day of next month.
    static std::int64_t GetMonthEndDayUnix();
    // weekIndex 0 = Sunday .. 6 = Saturday (7 is Sunday too): the local midnight that starts the
    // next such weekday after now; a week ahead when that midnight is not after now.
    static std::int64_t GetWeekDayUnix(int weekIndex);
    static engine::LocalTime ConvertUnix2DateTime(std::int64_t timeStamp);
    // The instant of a local date-time (fields beyond their range roll over).
    static std::int64_t ConvertDateTime2Unix(const engine::LocalTime& time);
    // The UTC calendar time of a Unix time, and back.
    static engine::LocalTime Unix2DateTime(std::int64_t unixTime);
    static std::int64_t DateTime2Unix(const engine::LocalTime& time);
    // Whether the date of a "year/month/day" text (read as Tools::DateTextDays reads it) lies
    // before today's local date. An unreadable text is logged and gives false.
    static bool IsOverTime(std::string_view lastT);
    // Calendar days from the date of a "year/month/day" text to today, never below 0.
    static int OverLastTimeDays(std::string_view lastT);
    // Local calendar days from the day of Unix time lastT to today (0 on the same day).
    static int IsOverTime(std::int64_t lastT);

private:
    void OneSecondTick();
    void Tick();
    std::ptrdiff_t FindTask(const Callback& action) const;
    void EraseTaskAt(std::size_t index);

    bool dispose = false;
    float _unscaledTime = 0.0f;
    // Monotonic clock reading at the end of the previous update.
    std::int64_t m_LastClockMs = 0;
    float _deltaTime = 0.0f;
    float _scaleTime = 1.0f;
    float _time = 0.0f;
    bool _pause = false;
    std::vector<std::shared_ptr<TimeTask>> taskList;
    std::vector<std::shared_ptr<TimeTask>> willRemove;
    int m_TodayRemainTime = 0;
    // The latest local date seen; a tick on a later date is a day change.
    int m_DayYear = 0;
    int m_DayMonth = 0;
    int m_Day = 0;
    // Index of the next task of the pass, so removals during the pass skip nothing.
    std::size_t m_PassIndex = 0;
    bool m_InPass = false;
};

} // namespace LumoFrameWork
