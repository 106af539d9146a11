/*
 * Turns second counts into clock and day texts, and slash-separated dates into day numbers. The
 * duration functions first raise a negative count to 0, then split it by integer division and
 * remainder. Both date checks go through DateTextDays, which reads each field with ReadField, and
 * compare its result with today's day number. They pass their own name along so that a log line
 * tells which check met the bad text.
 */
#include "core/helpers/ToolsTime.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/NumberText.h"
#include "core/helpers/TextUtil.h"
#include "engine/core/CivilDays.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <algorithm>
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

enum class Field
{
    Number,
    OutOfRange, // digits that do not fit
    Skipped,    // not a number at all
};

// Sorts a failed parse into two cases by looking at the trimmed text without its sign.
// "99999999999" is all digits and so OutOfRange, while "abc", a blank field and a lone "+" are
// Skipped. value is meaningful only when the result is Number.
Field ReadField(std::string_view text, std::int32_t& value)
{
    if (TextUtil::TryParseInt32(text, value)) return Field::Number;
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return Field::Skipped;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    return digits ? Field::OutOfRange : Field::Skipped;
}

} // namespace

namespace Tools
{

std::optional<std::int64_t> DateTextDays(std::string_view text, std::string_view place)
{
    const std::vector<std::string_view> fields = TextUtil::Split(text, '/');
    // The calendar's first day: what a skipped field keeps.
    std::int32_t parts[3] = {1, 1, 1};
    bool readable = fields.size() == 3;
    for (std::size_t i = 0; readable && i < 3; ++i)
    {
        std::int32_t value = 0;
        switch (ReadField(fields[i], value))
        {
        case Field::Number:
            parts[i] = value;
            break;
        case Field::Skipped:
            break;
        case Field::OutOfRange:
            readable = false;
            break;
        }
    }
    const auto [year, month, day] = parts;
    // The ranges are checked before the chrono types are built, because those hold only small
    // values and a larger number would not survive the conversion.
    if (readable && year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31)
    {
        const std::chrono::year_month_day date{std::chrono::year(year),
                                               std::chrono::month(static_cast<unsigned>(month)),
                                               std::chrono::day(static_cast<unsigned>(day))};
        // Catches what the ranges let through, such as 30 February or 29 February outside a leap
        // year.
        if (date.ok()) return engine::CivilDays::FromDate(year, month, day);
    }
    engine::Log::Error(std::string(place) + ": not a year/month/day date text: \"" + std::string(text) +
                       "\"");
    return std::nullopt;
}

std::string GetTimeHour(std::int32_t t)
{
    t = NotNegative(t);
    std::string text;
    NumberText::AppendPadded(text, t / SecondsPerHour, 2);
    text += ':';
    // The remainder drops the full hours before the division: 3725 leaves 125 seconds, which is 2
    // minutes.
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
    // A started day counts as a whole one: 86400 gives 1, 86401 gives 2 and 0 stays 0. Adding the
    // 1 after the division avoids overflow for a very large t.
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
    // Only the hours are rounded up here, the days are not: 90001 is 1 day with 3601 seconds left,
    // shown as 02 hours.
    NumberText::AppendPadded(text, rest / SecondsPerHour + (rest % SecondsPerHour != 0 ? 1 : 0), 2);
    text += LocalizationExtensions::GetLocalizedString(HourUnitTextId);
    return text;
}

bool IsLargeTime(std::string_view lastT)
{
    const std::optional<std::int64_t> last = DateTextDays(lastT, "Tools.IsLargeTime");
    // A date equal to today is not large, since the comparison is strict.
    return last && *last < engine::CivilDays::Today();
}

std::int32_t DistanceLastTime(std::string_view lastT)
{
    const std::optional<std::int64_t> last = DateTextDays(lastT, "Tools.DistanceLastTime");
    if (!last) return 0;
    const std::int64_t days = engine::CivilDays::Today() - *last;
    // A future date gives a negative difference and is raised to 0; the upper bound keeps the
    // narrowing cast in range.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(days, 0, 0x7fffffff));
}

} // namespace Tools
