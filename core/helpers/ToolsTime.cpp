#include "core/helpers/ToolsTime.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/NumberText.h"
#include "core/helpers/TextUtil.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <chrono>
#include <optional>

namespace
{

constexpr std::int32_t SecondsPerDay = 86400;
constexpr std::int32_t SecondsPerHour = 3600;

std::int32_t NotNegative(std::int32_t t)
{
    return t < 0 ? 0 : t;
}

// A civil date as a day count, so spans across months and years are real days.
std::optional<std::int64_t> ParseDayNumber(std::string_view text, const char* place)
{
    const std::vector<std::string_view> fields = TextUtil::Split(text, '/');
    std::int32_t year = 0, month = 0, day = 0;
    if (fields.size() == 3 && TextUtil::TryParseInt32(fields[0], year) &&
        TextUtil::TryParseInt32(fields[1], month) && TextUtil::TryParseInt32(fields[2], day) && year >= 1 &&
        year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31)
    {
        const std::chrono::year_month_day date{std::chrono::year(year),
                                               std::chrono::month(static_cast<unsigned>(month)),
                                               std::chrono::day(static_cast<unsigned>(day))};
        if (date.ok()) return std::chrono::sys_days(date).time_since_epoch().count();
    }
    engine::Log::Error(std::string(place) + ": not a year/month/day date text: \"" + std::string(text) +
                       "\"");
    return std::nullopt;
}

std::int64_t TodayDayNumber()
{
    const engine::LocalTime now = engine::Clock::Local();
    const std::chrono::year_month_day date{std::chrono::year(now.year),
                                           std::chrono::month(static_cast<unsigned>(now.month)),
                                           std::chrono::day(static_cast<unsigned>(now.day))};
    return std::chrono::sys_days(date).time_since_epoch().count();
}

} // namespace

namespace Tools
{

std::string GetTimeHour(std::int32_t t)
{
    t = NotNegative(t);
    std::string text;
    NumberText::AppendPadded(text, t / SecondsPerHour, 2);
    text += ':';
    NumberText::AppendPadded(text, t % SecondsPerHour / 60, 2);
    text += ':';
    NumberText::AppendPadded(text, t % 60, 2);
    return text;
}

std::string GetTimeSecond(std::int32_t t)
{
    t = NotNegative(t);
    std::string text;
    NumberText::AppendPadded(text, t / 60, 2);
    text += ':';
    NumberText::AppendPadded(text, t % 60, 2);
    return text;
}

std::string GetTimeMinute(std::int32_t t)
{
    t = NotNegative(t);
    std::string text;
    NumberText::AppendPadded(text, t / 60, 2);
    return text;
}

std::string GetTimeDay(std::int32_t t)
{
    t = NotNegative(t);
    std::string text;
    NumberText::AppendInt(text, t / SecondsPerDay + (t % SecondsPerDay != 0 ? 1 : 0));
    text += LocalizationExtensions::GetLocalizedString(DayUnitTextId);
    return text;
}

std::string GetTimeDayHour(std::int32_t t)
{
    t = NotNegative(t);
    const std::int32_t rest = t % SecondsPerDay;
    std::string text;
    NumberText::AppendInt(text, t / SecondsPerDay);
    text += LocalizationExtensions::GetLocalizedString(DayUnitTextId);
    NumberText::AppendPadded(text, rest / SecondsPerHour + (rest % SecondsPerHour != 0 ? 1 : 0), 2);
    text += LocalizationExtensions::GetLocalizedString(HourUnitTextId);
    return text;
}

bool IsLargeTime(std::string_view lastT)
{
    const std::optional<std::int64_t> last = ParseDayNumber(lastT, "Tools.IsLargeTime");
    return last && *last < TodayDayNumber();
}

std::int32_t DistanceLastTime(std::string_view lastT)
{
    const std::optional<std::int64_t> last = ParseDayNumber(lastT, "Tools.DistanceLastTime");
    if (!last) return 0;
    const std::int64_t days = TodayDayNumber() - *last;
    return days < 0 ? 0 : static_cast<std::int32_t>(days);
}

} // namespace Tools
