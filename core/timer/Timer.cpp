/*
 * Runs game time, scheduled callbacks, one-second ticks and calendar arithmetic. Update scales the
 * frame time, raises the second signals when the clock enters a new second, then has Tick count
 * the running tasks down by that same scaled step. Tasks live in taskList and are found by
 * callback equality; Tick collects finished ones in willRemove and erases them after the pass.
 * Callbacks may add, remove or clear tasks or dispose the timer during the pass, which m_PassIndex
 * and the dispose flag let the loop survive. The static calendar functions use none of the timer's
 * fields.
 */
#include "core/timer/Timer.h"

#include "core/events/EventManager.h"
#include "core/helpers/ToolsNotify.h"
#include "core/helpers/ToolsTime.h"
#include "engine/core/CivilDays.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace LumoFrameWork
{

Timer::TimeTask::TimeTask(float timeDelay_, bool repeat_, Callback timeTaskCallBack, bool executeNow_,
                          bool ignorePause_)
    : timeDelay(timeDelay_), timeDelayOnly(timeDelay_), repeat(repeat_), executeNow(executeNow_),
      ignorePause(ignorePause_), m_Callback(std::move(timeTaskCallBack))
{
}

Timer::TimeTask::TimeTask(float duration, float interval, Callback timeTaskCallBack, bool executeNow_,
                          bool ignorePause_)
    : timeDelay(interval), timeDelayOnly(interval), repeat(true), executeNow(executeNow_),
      ignorePause(ignorePause_), Duration(duration), m_Callback(std::move(timeTaskCallBack)),
      m_IsDuration(true)
{
}

Timer::Timer()
{
    // Starting from the current clock and date keeps the first update from reporting a second or a
    // day that passed before construction.
    m_LastClockMs = engine::Clock::MonotonicMilliseconds();
    m_TodayRemainTime = GetTodayRemainSconds();
    const engine::LocalTime today = engine::Clock::Local();
    m_DayYear = today.year;
    m_DayMonth = today.month;
    m_Day = today.day;
    willRemove.reserve(16);
    OneSecondTickIgnorePauseListener.Add(Callback(this, &Timer::OneSecondTick));
}

Timer::~Timer()
{
    // A task added as a shared_ptr can outlive the timer, so it is marked as gone instead of
    // relying on its destructor.
    for (const auto& task : taskList)
        task->MarkDestroyed();
}

float Timer::GetTime()
{
    return static_cast<float>(static_cast<double>(engine::Clock::MonotonicMilliseconds()) / 1000.0);
}

engine::Handle<Timer::TimeTask> Timer::AddTask(float timeDelay, bool repeat, Callback timeTaskCallback,
                                               bool excuteNow, bool ignorePause)
{
    return AddTask(
        std::make_shared<TimeTask>(timeDelay, repeat, std::move(timeTaskCallback), excuteNow, ignorePause));
}

// The type of the second argument picks the overload: a bool is the repeat flag, a float the
// interval of a duration task.
engine::Handle<Timer::TimeTask> Timer::AddTask(float duration, float repeatInterval,
                                               Callback timeTaskCallback, bool excuteNow, bool ignorePause)
{
    return AddTask(std::make_shared<TimeTask>(duration, repeatInterval, std::move(timeTaskCallback),
                                              excuteNow, ignorePause));
}

engine::Handle<Timer::TimeTask> Timer::AddTask(std::shared_ptr<TimeTask> taskToAdd)
{
    if (!taskToAdd)
    {
        engine::Log::Error("Timer.AddTask: absent task");
        return {};
    }
    if (dispose)
    {
        engine::Log::Error("Timer.AddTask: the timer is disposed");
        return {};
    }
    engine::Handle<TimeTask> handle(taskToAdd.get());
    // A second owner keeps the task alive when its immediate callback removes it from the list.
    const std::shared_ptr<TimeTask> task = taskToAdd;
    // Appending during a pass puts the task ahead of the loop, which rereads the size, so it is
    // already counted down in that same pass.
    taskList.push_back(std::move(taskToAdd));
    if (!_pause && task->executeNow) Tools::Notify(task->m_Callback);
    return handle;
}

std::ptrdiff_t Timer::FindTask(const Callback& action) const
{
    // An empty callback matches nothing, so a task added without one cannot be found, paused or
    // removed through these look-ups.
    if (!action) return -1;
    for (std::size_t i = 0; i < taskList.size(); ++i)
        if (taskList[i]->m_Callback == action) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// With m_PassIndex at 3, erasing index 1 sets it to 2, where the old element 3 now lies; erasing
// index 3 itself leaves it alone, because the following task slides into that place.
void Timer::EraseTaskAt(std::size_t index)
{
    taskList[index]->MarkDestroyed();
    taskList.erase(taskList.begin() + static_cast<std::ptrdiff_t>(index));
    // A task before the next one of the pass moved the rest down by one.
    if (m_InPass && index < m_PassIndex) --m_PassIndex;
}

engine::Handle<Timer::TimeTask> Timer::GetTask(const Callback& action) const
{
    const std::ptrdiff_t i = FindTask(action);
    return i < 0 ? engine::Handle<TimeTask>()
                 : engine::Handle<TimeTask>(taskList[static_cast<std::size_t>(i)].get());
}

bool Timer::ContainsTask(const Callback& action) const
{
    return FindTask(action) >= 0;
}

bool Timer::RemoveTask(const Callback& taskToRemove)
{
    const std::ptrdiff_t i = FindTask(taskToRemove);
    if (i < 0) return false;
    EraseTaskAt(static_cast<std::size_t>(i));
    return true;
}

std::size_t Timer::RemoveAllTask(const Callback& taskToRemove)
{
    std::size_t count = 0;
    // Searches from the start after each erase, since erasing shifts the later indices.
    for (std::ptrdiff_t i = FindTask(taskToRemove); i >= 0; i = FindTask(taskToRemove))
    {
        EraseTaskAt(static_cast<std::size_t>(i));
        ++count;
    }
    return count;
}

bool Timer::PauseTask(const Callback& taskToRemove)
{
    // An empty callback or an empty list gives false without a log line; the error is kept for a
    // list that holds only other tasks.
    if (!taskToRemove || taskList.empty()) return false;
    const std::ptrdiff_t i = FindTask(taskToRemove);
    if (i < 0)
    {
        engine::Log::Error("没有找到该任务，暂停失败");
        return false;
    }
    taskList[static_cast<std::size_t>(i)]->pause = true;
    return true;
}

bool Timer::ResumeTask(const Callback& taskToRemove)
{
    if (!taskToRemove || taskList.empty()) return false;
    const std::ptrdiff_t i = FindTask(taskToRemove);
    if (i < 0)
    {
        engine::Log::Error("没有找到该任务，继续失败");
        return false;
    }
    taskList[static_cast<std::size_t>(i)]->pause = false;
    return true;
}

float Timer::ChangeTaskTime(float changeTime, const Callback& timeTaskCallback)
{
    const std::ptrdiff_t i = FindTask(timeTaskCallback);
    if (i < 0) return 0.0f;
    TimeTask& task = *taskList[static_cast<std::size_t>(i)];
    // The running wait and later ones both move: 2 s left of a 5 s interval, changed by 1, becomes
    // 3 s left of 6 s.
    task.timeDelay += changeTime;
    task.timeDelayOnly += changeTime;
    return task.timeDelay;
}

float Timer::ResetTaskTime(float changeTime, const Callback& timeTaskCallback)
{
    const std::ptrdiff_t i = FindTask(timeTaskCallback);
    if (i < 0) return 0.0f;
    // Kept alive here: the callback may remove its own task.
    const std::shared_ptr<TimeTask> task = taskList[static_cast<std::size_t>(i)];
    // Both runs happen at once, outside Tick and whatever the pause flags say; the second does not
    // depend on the task still being listed.
    task->m_Callback();
    task->timeDelay = changeTime;
    task->timeDelayOnly = changeTime;
    task->m_Callback();
    return task->timeDelay;
}

void Timer::ClearAllTask()
{
    for (const auto& task : taskList)
        task->MarkDestroyed();
    taskList.clear();
    // If a callback clears the list during a pass, the loop goes on from index 0 and so reaches
    // tasks added after the clear.
    m_PassIndex = 0;
}

void Timer::Update()
{
    if (dispose) return;
    const std::int64_t nowMs = engine::Clock::MonotonicMilliseconds();
    const float frame = engine::Time::DeltaTime();
    _deltaTime = frame * _scaleTime;
    _unscaledTime += frame;
    // The pause flag plays no part here: scaled time keeps advancing while the timer is paused,
    // and only tasks and OneSecondTickListener are held back.
    _time += _deltaTime;
    // Monotonic time never goes back, so this is floor(now) > floor(last).
    if (nowMs / 1000 > m_LastClockMs / 1000)
    {
        // A long frame still gives one tick: going from 1900 ms to 4100 ms moves the second from 1
        // to 4, and the listeners run once.
        OneSecondTickIgnorePauseListener.Invoke();
        // A listener may have disposed the timer; one that paused it also takes effect on the next
        // line.
        if (dispose) return;
        if (!_pause) OneSecondTickListener.Invoke();
        if (dispose) return;
    }
    Tick();
    m_LastClockMs = nowMs;
}

void Timer::Tick()
{
    if (dispose) return;
    willRemove.clear();
    m_InPass = true;
    for (std::size_t i = 0; i < taskList.size(); i = m_PassIndex)
    {
        // Set before the callback runs, so that EraseTaskAt and ClearAllTask can correct it and
        // the loop resumes at the right task.
        m_PassIndex = i + 1;
        TimeTask* task = taskList[i].get();
        if ((_pause && !task->ignorePause) || task->pause) continue;
        task->timeDelay -= _deltaTime;
        // Fires once less than one step remains, not at zero: a delay of 1.0 with steps of 0.3
        // goes 0.7, 0.4, 0.1 and fires on the third step.
        if (!(task->timeDelay < _deltaTime)) continue;
        // Kept alive through its callback, which may remove it or clear the list.
        const std::shared_ptr<TimeTask> firing = taskList[i];
        Tools::Notify(firing->m_Callback);
        if (dispose)
        {
            m_InPass = false;
            return;
        }
        if (firing->m_IsDuration)
        {
            // A duration of 3 with an interval of 1 goes 2, 1, 0 and ends after its third firing.
            // A run made by executeNow when the task was added is not deducted.
            firing->Duration -= firing->timeDelayOnly;
            if (firing->Duration <= 0.0f) willRemove.push_back(firing);
        }
        // The wait restarts from the full interval without the remainder, so a task fires at most
        // once per visit, even after a very long frame.
        if (firing->repeat)
            firing->timeDelay = firing->timeDelayOnly;
        else
            willRemove.push_back(firing);
    }
    m_InPass = false;
    for (const auto& task : willRemove)
    {
        // Looked up afresh because a callback may have removed the task already or shifted its
        // position; a task collected twice is also erased just once.
        const auto it = std::find(taskList.begin(), taskList.end(), task);
        if (it != taskList.end())
        {
            (*it)->MarkDestroyed();
            taskList.erase(it);
        }
    }
    willRemove.clear();
}

void Timer::OneSecondTick()
{
    // A zone changed while the game runs moves today's midnight and the date.
    engine::Clock::ReloadTimeZone();
    m_TodayRemainTime = GetTodayRemainSconds();
    const engine::LocalTime today = engine::Clock::Local();
    // The date, not a count of ticks: a frame that spans hours after a suspend is one tick. Only
    // a date later than any seen is a new day: a clock set back (or a zone moved west) and then
    // forward again only comes back to a day already had.
    const bool dayChanged =
        std::tuple(today.year, today.month, today.day) > std::tuple(m_DayYear, m_DayMonth, m_Day);
    // The year is compared first, then month and day, so 1 January of a new year counts as later
    // than 31 December.
    if (!dayChanged)
    {
        OnToDayTimeRemainChangeEvent.Invoke(m_TodayRemainTime);
        return;
    }
    m_DayYear = today.year;
    m_DayMonth = today.month;
    m_Day = today.day;
    // On a day change the listeners are told 0, and TodayRemainTime reads 0 during that call; the
    // new day's count is put back before the day event goes out.
    const int remain = m_TodayRemainTime;
    m_TodayRemainTime = 0;
    OnToDayTimeRemainChangeEvent.Invoke(0);
    m_TodayRemainTime = remain;
    EventManager::OnLinePassDayEvent.BroadCastEvent();
}

void Timer::Dispose()
{
    // Set before the clearing, so AddTask refuses new tasks and an Update or Tick in progress
    // stops once the disposing callback returns.
    dispose = true;
    ClearAllTask();
    willRemove.clear();
    OneSecondTickIgnorePauseListener.Clear();
    OneSecondTickListener.Clear();
}

std::int64_t Timer::GetNowUnix()
{
    return engine::Clock::UtcSeconds();
}

std::int64_t Timer::GetTodayRemainUnix()
{
    return engine::Clock::LocalMidnight(GetNowUnix(), 0);
}

std::int64_t Timer::GetTomorrowZeroUnix()
{
    return engine::Clock::LocalMidnight(GetNowUnix(), 1);
}

int Timer::GetTodayRemainSconds()
{
    const std::int64_t now = GetNowUnix();
    return static_cast<int>(engine::Clock::LocalMidnight(now, 1) - now);
}

std::int64_t Timer::GetMonthEndDayUnix()
{
    const engine::LocalTime today = engine::Clock::Local();
    // In December this asks for month 13, which relies on FromLocal rolling it over into January.
    return engine::Clock::FromLocal(today.year, today.month + 1, 1);
}

std::int64_t Timer::GetWeekDayUnix(int weekIndex)
{
    const std::int64_t now = GetNowUnix();
    const engine::LocalTime today = engine::Clock::ToLocal(now);
    int days = weekIndex - today.weekDay;
    // Lifts a negative distance by whole weeks: from Friday (5) to Monday (1) is -4, (4 + 6) / 7
    // gives one week, and the result is 3 days ahead.
    if (days < 0) days += ((-days + 6) / 7) * 7;
    std::int64_t target = engine::Clock::LocalMidnight(now, days);
    // Reached when the weekday is today, whose midnight is not after now; the target then moves to
    // the same weekday next week.
    if (target <= now) target = engine::Clock::LocalMidnight(now, days + 7);
    return target;
}

engine::LocalTime Timer::ConvertUnix2DateTime(std::int64_t timeStamp)
{
    return engine::Clock::ToLocal(timeStamp);
}

std::int64_t Timer::ConvertDateTime2Unix(const engine::LocalTime& time)
{
    return engine::Clock::FromLocal(time.year, time.month, time.day, time.hour, time.minute, time.second);
}

engine::LocalTime Timer::Unix2DateTime(std::int64_t unixTime)
{
    return engine::CivilDays::ToUtc(unixTime);
}

std::int64_t Timer::DateTime2Unix(const engine::LocalTime& time)
{
    // Plain UTC arithmetic with no time zone, so it reverses Unix2DateTime and not
    // ConvertUnix2DateTime, which works in local time.
    return engine::CivilDays::FromDate(time.year, time.month, time.day) * 86400 + time.hour * 3600 +
           time.minute * 60 + time.second;
}

bool Timer::IsOverTime(std::string_view lastT)
{
    return Tools::IsLargeTime(lastT);
}

int Timer::OverLastTimeDays(std::string_view lastT)
{
    return Tools::DistanceLastTime(lastT);
}

int Timer::IsOverTime(std::int64_t lastT)
{
    const engine::LocalTime then = engine::Clock::ToLocal(lastT);
    const std::int64_t days =
        engine::CivilDays::Today() - engine::CivilDays::FromDate(then.year, then.month, then.day);
    // A lastT on a later day gives a negative count; the clamp keeps the cast within int.
    return static_cast<int>(std::clamp<std::int64_t>(days, -0x7fffffff, 0x7fffffff));
}

} // namespace LumoFrameWork
